#pragma once
// Builds the game on an engine that is up: the cameras, the sound, the viewport when there is a
// window, the mode flags, the story, the frame listener, the input listeners, the controller and
// the presentation with its menu, in the order the game relies on. The game and the engine
// tests both build it here.
struct SDL_Window;
class EventProcessor;

// sdlWindow may be null (no display): input then comes only through the event processor's
// entry points.
void createGameObjects(EventProcessor* events, SDL_Window* sdlWindow);
