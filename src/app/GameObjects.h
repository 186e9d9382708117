#pragma once
// Builds the game on an engine that is up: the cameras, the sound, the viewport when there is a
// window, the mode flags, the story, the frame listener, the input listeners, the controller and
// the presentation with its menu, in the order the game relies on. The game and the engine
// tests both build it here.
#include <string>

struct SDL_Window;
class EventProcessor;

// sdlWindow may be null (no display): input then comes only through the event processor's
// entry points.
void createGameObjects(EventProcessor* events, SDL_Window* sdlWindow);

// Skips the menu, the introduction and the briefing: mission N starts on the next frame, as if
// briefing N - 1 had just ended, and its end leads into briefing N as usual.
void startMissionDirectly(int missionNumber);

// The mission number THOLM_MISSION names: 1 to the last mission, else 0.
int parseMissionNumber(const std::string& text);
