#pragma once
// Builds the game on an engine that is up: the cameras, the sound, the viewport when there is a
// window, the story, the frame listener, the controls and their listeners, the controller and
// the presentation with its menu, in the order the game relies on; and tears them down in the
// reverse order. The game, the engine tests and the benchmarks all build it here.
#include <string>

struct SDL_Window;
class EventProcessor;

// sdlWindow may be null (no display): input then comes only through the event processor's
// entry points. The event processor stays the caller's.
void createGameObjects(EventProcessor* events, SDL_Window* sdlWindow);
void destroyGameObjects();

// The mission number THOLM_MISSION names: 1 to the last mission, else 0.
int parseMissionNumber(const std::string& text);
