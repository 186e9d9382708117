#pragma once
// Game controllers through SDL's game controller interface. A controller is opened when it is
// plugged in (SDL reports those present at start as plugged in too) and closed when it goes;
// its buttons and axes reach the pad listeners in the game's own names.
#include "platform/InputEvents.h"

#include <vector>

union SDL_Event;
struct _SDL_GameController;

class GamepadDevices {
public:
    ~GamepadDevices();

    // Answers SDL's controller events and tells the listeners; false for any other event.
    bool handle(const SDL_Event& event, const std::vector<PadListener*>& listeners);
    int openCount() const { return static_cast<int>(controllers.size()); }

private:
    void open(int deviceIndex, const std::vector<PadListener*>& listeners);
    void close(int pad, const std::vector<PadListener*>& listeners);

    std::vector<_SDL_GameController*> controllers;
};

// PAD_BUTTON_NONE and PAD_AXIS_NONE for what the game does not use.
PadButton padButtonFromSdl(int sdlButton);
PadAxis padAxisFromSdl(int sdlAxis);
// SDL's axis reading, -32768 to 32767, as -1 to 1.
float padAxisValue(int sdlValue);
