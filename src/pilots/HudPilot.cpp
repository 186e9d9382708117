#include "pilots/HudPilot.h"

#include "input/Controls.h"
#include "pilots/PilotHands.h"
#include "session/AppState.h"
#include "ships/ShipCore.h"
#include "ships/ShipTypes.h"
#include "world/HudElements.h"
#include "world/HudGauges.h"

#include <OgreBorderPanelOverlayElement.h>
#include <OgreOverlayElement.h>
#include <OgreOverlayManager.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

// The pilot's feel for the screen: a degree of turn moves what it looks at about this many HUD
// units near the middle of the view.
static const float UNITS_PER_DEGREE = 200.0f;
// It asks for the turn that closes the gap in this many seconds, up to its hand's limit.
static const float TURN_SECONDS = 0.25f;
static const float THRUST_BEYOND = 300.0f;
static const float LASER_CONE = 4.0f * UNITS_PER_DEGREE;
static const float MISSILE_CONE = 2.5f * UNITS_PER_DEGREE;

static bool shown(const Ogre::OverlayElement* element) {
    return element && element->isVisible();
}

static Ogre::OverlayElement* elementIfAny(const std::string& name) {
    Ogre::OverlayManager& overlays = Ogre::OverlayManager::getSingleton();
    return overlays.hasOverlayElement(name) ? overlays.getOverlayElement(name) : nullptr;
}

static bool wears(const Ogre::BorderPanelOverlayElement* bracket, BracketLook look) {
    return bracket->getBorderMaterialName() == bracketMaterials[look];
}

static void readBrackets(HudReading* hud) {
    for (int i = 0; i < MARKED_ENEMY_LIMIT; ++i) {
        const std::string name = BRACKET_ELEMENT_PREFIX + std::to_string(i);
        auto* bracket = static_cast<Ogre::BorderPanelOverlayElement*>(elementIfAny(name));
        if (!shown(bracket))
            continue;
        SeenBracket& seen = hud->brackets[hud->bracketCount++];
        seen.centre = centreOf(bracket);
        seen.half = {bracket->getWidth() / 2, bracket->getHeight() / 2};
        const std::string range = elementIfAny(name + BRACKET_RANGE_SUFFIX)->getCaption();
        seen.range = std::strtof(range.c_str(), nullptr);
        seen.target = wears(bracket, BRACKET_ENEMY_TARGET) || wears(bracket, BRACKET_BOSS_TARGET);
        seen.boss = wears(bracket, BRACKET_BOSS) || wears(bracket, BRACKET_BOSS_TARGET);
    }
}

static void readArrows(HudReading* hud) {
    for (int i = 0; i < MARKED_ENEMY_LIMIT; ++i) {
        const Ogre::OverlayElement* arrow = elementIfAny(EDGE_ARROW_ELEMENT_PREFIX + std::to_string(i));
        if (shown(arrow))
            hud->arrows[hud->arrowCount++] = centreOf(arrow);
    }
}

static int heatStepOf(const std::string& material) {
    for (int step = 0; step < HEAT_BAR_COUNT; ++step) {
        if (material == heatBarByStep(step))
            return step;
    }
    return 0;
}

HudReading readHud() {
    HudReading hud;
    const Ogre::OverlayElement* steer = elementIfAny(STEER_MARK_ELEMENT);
    hud.flying = shown(steer);
    if (!hud.flying)
        return hud;
    hud.steerMark = centreOf(steer);
    const Ogre::OverlayElement* gun = elementIfAny(GUN_MARK_ELEMENT);
    hud.gunMarkShown = shown(gun);
    hud.gunMark = centreOf(gun);
    const Ogre::OverlayElement* lead = elementIfAny(LEAD_MARK_ELEMENT);
    hud.leadMarkShown = shown(lead);
    hud.leadMark = centreOf(lead);
    readBrackets(&hud);
    readArrows(&hud);
    hud.heatStep = heatStepOf(elementIfAny(HEAT_GAUGE_ELEMENT)->getMaterialName());
    hud.missilesLeft = elementIfAny(MISSILE_GAUGE_ELEMENT)->getMaterialName() != NO_MISSILES_PICTURE;
    return hud;
}

void ratesShown(const HudReading& hud, float* yawRate, float* pitchRate) {
    *yawRate = -hud.steerMark.x / STEER_MARK_UNITS_PER_RATE;
    *pitchRate = -hud.steerMark.y / STEER_MARK_UNITS_PER_RATE;
}

// The bracket the lead mark is on, else the nearest; null when none is up.
static const SeenBracket* chosenBracket(const HudReading& hud) {
    const SeenBracket* chosen = nullptr;
    for (int i = 0; i < hud.bracketCount; ++i) {
        const SeenBracket& bracket = hud.brackets[i];
        if (bracket.target)
            return &bracket;
        if (!chosen || bracket.range < chosen->range)
            chosen = &bracket;
    }
    return chosen;
}

// The turn that brings the gun mark onto `aim` in TURN_SECONDS, kept within the hand's limit.
static void turnToward(HudPoint gun, HudPoint aim, PilotIntent* intent) {
    const float perRate = UNITS_PER_DEGREE * TURN_SECONDS * DEGREES_PER_RATE;
    // Right on the screen is a negative yaw rate, down a negative pitch rate.
    float yaw = -(aim.x - gun.x) / perRate;
    float pitch = -(aim.y - gun.y) / perRate;
    const float size = std::sqrt(yaw * yaw + pitch * pitch);
    if (size > HUD_PILOT_MAX_TURN_RATE) {
        yaw *= HUD_PILOT_MAX_TURN_RATE / size;
        pitch *= HUD_PILOT_MAX_TURN_RATE / size;
    }
    intent->yawRate = yaw;
    intent->pitchRate = pitch;
}

PilotIntent decide(const HudReading& hud) {
    PilotIntent intent;
    if (!hud.flying)
        return intent;
    const HudPoint gun = hud.gunMarkShown ? hud.gunMark : HudPoint();
    const SeenBracket* bracket = chosenBracket(hud);
    if (!bracket) {
        // Off screen: turn toward the first arrow, flat out. Nothing at all: stop turning.
        if (hud.arrowCount > 0)
            turnToward(gun, hud.arrows[0], &intent);
        return intent;
    }
    const HudPoint aim = bracket->target && hud.leadMarkShown ? hud.leadMark : bracket->centre;
    turnToward(gun, aim, &intent);
    intent.thrust = bracket->range > THRUST_BEYOND;
    const float offAim = std::max(std::fabs(aim.x - gun.x), std::fabs(aim.y - gun.y));
    const float hull = std::max(bracket->half.x, bracket->half.y);
    // Red hot, the guns wait whatever the trigger does.
    intent.lasers = offAim < std::max(LASER_CONE, hull) && bracket->range < PILOT_LASER_REACH &&
                    hud.heatStep < HEAT_BAR_COUNT - 1;
    intent.missile = hud.missilesLeft && offAim < MISSILE_CONE && bracket->range < PILOT_MISSILE_REACH;
    return intent;
}

void HudPilot::act(Controls* controls) {
    if (game.paused)
        return;
    if (!missionScreen(game.screen) || game.screen == SCREEN_LOADING) {
        hands.letGo(controls);
        storyHands.act(controls, nullptr); // outside a mission
        return;
    }
    fly(controls, readHud());
}

void HudPilot::fly(Controls* controls, const HudReading& hud) {
    // A cut-scene takes the controls and lets go of every key: so do the hands.
    if (!hud.flying) {
        hands.forget();
        return;
    }
    const PilotIntent intent = decide(hud);
    float yawRate = 0;
    float pitchRate = 0;
    ratesShown(hud, &yawRate, &pitchRate);
    // Moving the pointer right turns the ship right: a window's width of travel is
    // MOUSE_RATE_PER_WINDOW of rate.
    const float dx = (yawRate - intent.yawRate) / MOUSE_RATE_PER_WINDOW * controls->windowWidth;
    const float dy = (pitchRate - intent.pitchRate) / MOUSE_RATE_PER_WINDOW * controls->windowHeight;
    controls->steer(static_cast<int>(std::lround(dx)), static_cast<int>(std::lround(dy)));
    hands.hold(controls, ACTION_THRUST, intent.thrust);
    hands.hold(controls, ACTION_LASERS, intent.lasers);
    // A missile leaves while the key is down in a frame: press in one frame, let go in the next.
    hands.hold(controls, ACTION_MISSILES, intent.missile && !hands.missiles);
}
