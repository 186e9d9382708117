#include "app/Rendering.h"

#include "app/GameApplication.h"
#include "app/GameController.h"
#include "audio/SoundManager.h"
#include "base/Automation.h"
#include "base/Trace.h"
#include "input/Keyboard.h"
#include "story/Presentation.h"

#include <OgreControllerManager.h>
#include <OgreSceneManager.h>

bool Rendering::frameStarted(const Ogre::FrameEvent&) {
    game.soundManager->update();
    return true;
}

bool Rendering::frameEnded(const Ogre::FrameEvent& event) {
    if (paused)
        return true;
    if (game.presentationMode)
        game.presentation->update(event.timeSinceLastFrame);
    else
        game.controller->update(event);
    if (game.keyboard->quit) {
        game.soundManager->stopMusic();
        game.sceneManager->clearScene();
    }
    return !game.keyboard->quit;
}

void setEngineClockPaused(bool paused) {
    Ogre::ControllerManager* controllers = Ogre::ControllerManager::getSingletonPtr();
    if (!controllers)
        return;
    if (paused) {
        controllers->setTimeFactor(0);
        return;
    }
    if (automation.fixedFrameTime > 0)
        controllers->setFrameDelay(automation.fixedFrameTime);
    else
        controllers->setTimeFactor(1);
}

bool gamePaused() {
    return game.rendering && game.rendering->paused;
}

void toggleGamePause() {
    game.soundManager->togglePause();
    game.rendering->paused = !game.rendering->paused;
    setEngineClockPaused(game.rendering->paused);
    TraceLine(game.rendering->paused ? "paused" : "resumed");
}
