/*
 * Drives the game once per engine frame. Sound is updated when a frame starts, whether or not the
 * game is paused. When the frame ends, the planned logic steps run, each handed to the
 * presentation on its screens and to the game controller elsewhere. Any quit request stops the
 * loop. setEngineClockPaused ties the engine's controller clock to the game's pause.
 */
#include "flow/Rendering.h"

#include "audio/SoundManager.h"
#include "base/Automation.h"
#include "flow/GameController.h"
#include "input/Controls.h"
#include "session/AppState.h"
#include "story/Presentation.h"

#include <OgreControllerManager.h>

bool Rendering::frameStarted(const Ogre::FrameEvent&) {
    game.soundManager->update();
    return true;
}

void Rendering::planSteps(int steps, float stepSeconds) {
    plannedSteps = steps;
    plannedStepSeconds = stepSeconds;
}

bool Rendering::step(float seconds) {
    ++automation.stepNumber;
    if (presentationScreen(game.screen)) {
        game.presentation->update(seconds);
        // The options are no idle menu: no demo starts under them.
        if (game.screen == SCREEN_MENU)
            game.controller->demo.menuStep(seconds);
    } else {
        game.controller->update(seconds);
    }
    game.controls->stepDone();
    return !quitNow();
}

bool Rendering::quitNow() {
    if (game.controls->quit)
        game.controller->leaveGame();
    return game.controls->quit;
}

// A quit asked for while paused, or in a frame without a step, ends the loop all the same.
bool Rendering::frameEnded(const Ogre::FrameEvent& event) {
    // A plan lasts one frame: planSteps(3, 0.02) gives three steps of 0.02 s, and the next frame
    // is again one step of its own elapsed time.
    const int steps = plannedSteps < 0 ? 1 : plannedSteps;
    const float seconds = plannedSteps < 0 ? event.timeSinceLastFrame : plannedStepSeconds;
    plannedSteps = -1;
    // Pause is checked before every step, so a pause set during a step stops the steps still
    // planned.
    for (int i = 0; i < steps && !game.paused; ++i) {
        if (i > 0 && beforeExtraStep)
            beforeExtraStep();
        if (!step(seconds))
            return false;
    }
    return !quitNow();
}

void setEngineClockPaused(bool paused) {
    Ogre::ControllerManager* controllers = Ogre::ControllerManager::getSingletonPtr();
    if (!controllers)
        return;
    if (paused) {
        controllers->setTimeFactor(0);
        return;
    }
    // A fixed frame time wins over the frame time; with neither, controllers follow real time
    // again.
    if (automation.fixedFrameTime > 0)
        controllers->setFrameDelay(automation.fixedFrameTime);
    else if (automation.frameTime > 0)
        controllers->setFrameDelay(automation.frameTime);
    else
        controllers->setTimeFactor(1);
}
