#include "flow/Demo.h"

#include "base/Automation.h"
#include "base/Trace.h"
#include "flow/GameController.h"
#include "flow/ScreenFlow.h"
#include "input/Controls.h"
#include "session/AppState.h"
#include "story/Presentation.h"
#include "world/Missions.h"

#include <OgreOverlay.h>
#include <OgreOverlayElement.h>
#include <OgreOverlayManager.h>

static const char* const DEMO_OVERLAY = "Tholm/DemoOverlay";
static const char* const DEMO_CAPTION_ELEMENT = "Tholm/DemoCaption";
static const char* const DEMO_CAPTION = "DEMO";

// Set when shown: a caption given before its font is loaded would never show.
static void showCaption(bool shown) {
    Ogre::Overlay* overlay = findOverlay(DEMO_OVERLAY);
    if (!shown) {
        overlay->hide();
        return;
    }
    Ogre::OverlayManager::getSingleton().getOverlayElement(DEMO_CAPTION_ELEMENT)->setCaption(DEMO_CAPTION);
    overlay->show();
}

void Demo::menuStep(float seconds) {
    idleSeconds += seconds;
    if (idleSeconds >= DEMO_IDLE_SECONDS)
        start();
}

void Demo::start() {
    const int mission = nextMission;
    nextMission = mission % MISSION_COUNT + FIRST_MISSION;
    flying = true;
    idleSeconds = 0;
    storyMissionNumber = game.missionNumber;
    pilot = Autopilot(Autopilot::FIGHTS, Autopilot::FLIES_ONLY);
    game.controls->dropEverything();
    TraceLine("demo").field("action", "start").field("missionNumber", mission);
    startDemoMission(mission);
    showCaption(true);
}

void Demo::fly(Controls* controls) {
    if (!flying)
        return;
    // A replay flies its demo again by itself: the pilot's hands are no input to record.
    ControlsObserver* observer = controls->observer;
    controls->observer = nullptr;
    pilot.act(controls, game.controller->level);
    controls->observer = observer;
}

void Demo::end() {
    flying = false;
    idleSeconds = 0;
    showCaption(false);
    game.controls->dropEverything();
    TraceLine("demo").field("action", "end");
    // A demo paused by a lost focus ends into a menu that runs, music and all.
    if (game.paused)
        togglePause();
    game.missionNumber = storyMissionNumber;
    returnToMenu();
}

bool Demo::takeInput(RawInput input, Controls* controls) {
    if (flying) {
        if (input == RAW_PRESS)
            controls->command(ACTION_WAKE);
        return true;
    }
    // A stick held where it was is no new input.
    if (input == RAW_RELEASE || input == RAW_HELD)
        return false;
    if (game.screen != SCREEN_MENU || wokenAtStep == automation.stepNumber)
        return false;
    wokenAtStep = automation.stepNumber;
    controls->command(ACTION_WAKE);
    return false;
}

bool demoInputGate(RawInput input) {
    if (!game.controller || !game.controls)
        return false;
    return game.controller->demo.takeInput(input, game.controls);
}
