/*
 * Drives the engine's frames: sound is updated as each frame starts, and as it ends, unless the
 * game is paused, the elapsed time goes to the menu's presentation or to the game controller. A
 * false return from the end of the frame stops the render loop. It also freezes or restores the
 * engine's controller clocks.
 */
#include "app/Rendering.h"

#include "app/GameController.h"
#include "audio/SoundManager.h"
#include "base/Automation.h"
#include "base/GameState.h"
#include "input/Controls.h"
#include "story/Presentation.h"

#include <OgreControllerManager.h>

bool Rendering::frameStarted(const Ogre::FrameEvent&) {
    game.soundManager->update();
    return true;
}

bool Rendering::frameEnded(const Ogre::FrameEvent& event) {
    if (game.paused)
        return true;
    if (game.screen == SCREEN_MENU)
        game.presentation->update(event.timeSinceLastFrame);
    else
        game.controller->update(event.timeSinceLastFrame);
    // The controller leaves the game before false is returned and the engine stops rendering.
    if (game.controls->quit)
        game.controller->leaveGame();
    return !game.controls->quit;
}

void setEngineClockPaused(bool paused) {
    Ogre::ControllerManager* controllers = Ogre::ControllerManager::getSingletonPtr();
    if (!controllers)
        return;
    // A time factor of 0 freezes controllers such as particle systems; on release, a fixed frame
    // delay replaces the factor when automation sets one.
    if (paused) {
        controllers->setTimeFactor(0);
        return;
    }
    if (automation.fixedFrameTime > 0)
        controllers->setFrameDelay(automation.fixedFrameTime);
    else
        controllers->setTimeFactor(1);
}
