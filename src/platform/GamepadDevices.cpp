/*
 * Keeps the open SDL game controller handles and turns controller events into pad listener calls.
 * handle opens a handle on a device-added event and closes it on a removed one. It translates
 * button and axis events through the name tables into PadButton, PadAxis and a scaled value.
 * Listeners identify a pad by its joystick instance id, the same id later events carry. The
 * destructor closes every handle still held.
 */
#include "platform/GamepadDevices.h"

#include <SDL.h>

struct PadButtonName {
    SDL_GameControllerButton sdl;
    PadButton pad;
};

// Searched linearly; an SDL button not listed here, such as a stick click, maps to PAD_BUTTON_NONE
// and its events are dropped.
static const PadButtonName padButtons[] = {
    {SDL_CONTROLLER_BUTTON_A, PAD_A},
    {SDL_CONTROLLER_BUTTON_B, PAD_B},
    {SDL_CONTROLLER_BUTTON_BACK, PAD_BACK},
    {SDL_CONTROLLER_BUTTON_START, PAD_START},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, PAD_LEFT_SHOULDER},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, PAD_RIGHT_SHOULDER},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, PAD_DPAD_UP},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, PAD_DPAD_DOWN},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, PAD_DPAD_LEFT},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, PAD_DPAD_RIGHT},
};

struct PadAxisName {
    SDL_GameControllerAxis sdl;
    PadAxis pad;
};

// Only the left stick and the two triggers are listed; any other axis maps to PAD_AXIS_NONE and
// its motion is dropped.
static const PadAxisName padAxes[] = {
    {SDL_CONTROLLER_AXIS_LEFTX, PAD_LEFT_X},
    {SDL_CONTROLLER_AXIS_LEFTY, PAD_LEFT_Y},
    {SDL_CONTROLLER_AXIS_TRIGGERLEFT, PAD_LEFT_TRIGGER},
    {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, PAD_RIGHT_TRIGGER},
};

static const float AXIS_FULL_SCALE = 32767.0f;

PadButton padButtonFromSdl(int sdlButton) {
    for (const PadButtonName& name : padButtons) {
        if (name.sdl == sdlButton)
            return name.pad;
    }
    return PAD_BUTTON_NONE;
}

PadAxis padAxisFromSdl(int sdlAxis) {
    for (const PadAxisName& name : padAxes) {
        if (name.sdl == sdlAxis)
            return name.pad;
    }
    return PAD_AXIS_NONE;
}

float padAxisValue(int sdlValue) {
    const float value = static_cast<float>(sdlValue) / AXIS_FULL_SCALE;
    // SDL axes run from -32768 to 32767, so the lowest value divides to about -1.00003 and is
    // clamped to -1; 16384 gives about 0.5.
    return value < -1.0f ? -1.0f : value;
}

GamepadDevices::~GamepadDevices() {
    for (SDL_GameController* controller : controllers)
        SDL_GameControllerClose(controller);
}

void GamepadDevices::open(int deviceIndex, const std::vector<PadListener*>& listeners) {
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller)
        return;
    const int pad = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    // A controller present at start may be announced twice; one handle is enough.
    for (SDL_GameController* known : controllers) {
        if (known == controller) {
            SDL_GameControllerClose(controller);
            return;
        }
    }
    controllers.push_back(controller);
    for (PadListener* listener : listeners)
        listener->padConnected(pad);
}

void GamepadDevices::close(int pad, const std::vector<PadListener*>& listeners) {
    for (size_t i = 0; i < controllers.size(); ++i) {
        // pad is the instance id that device-removed events carry; an id with no handle here does
        // nothing.
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controllers[i])) != pad)
            continue;
        for (PadListener* listener : listeners)
            listener->padDisconnected(pad);
        SDL_GameControllerClose(controllers[i]);
        controllers.erase(controllers.begin() + static_cast<long>(i));
        return;
    }
}

bool GamepadDevices::handle(const SDL_Event& event, const std::vector<PadListener*>& listeners) {
    switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
        open(event.cdevice.which, listeners);
        return true;
    case SDL_CONTROLLERDEVICEREMOVED:
        close(event.cdevice.which, listeners);
        return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        const PadButton button = padButtonFromSdl(event.cbutton.button);
        // Still true: the event was a controller event, only not one the game maps.
        if (button == PAD_BUTTON_NONE)
            return true;
        for (PadListener* listener : listeners)
            listener->padButton(event.cbutton.which, button, event.type == SDL_CONTROLLERBUTTONDOWN);
        return true;
    }
    case SDL_CONTROLLERAXISMOTION: {
        const PadAxis axis = padAxisFromSdl(event.caxis.axis);
        if (axis == PAD_AXIS_NONE)
            return true;
        for (PadListener* listener : listeners)
            listener->padAxis(event.caxis.which, axis, padAxisValue(event.caxis.value));
        return true;
    }
    default:
        return false;
    }
}
