#include "pilots/Autopilot.h"

#include "combat/Laser.h"
#include "input/Controls.h"
#include "pilots/PilotHands.h"
#include "session/AppState.h"
#include "ships/EnemyShip.h"
#include "ships/EnemyTypes.h"
#include "ships/MainShip.h"
#include "story/DialogManager.h"
#include "story/Presentation.h"
#include "world/HudAim.h"
#include "world/Level.h"

#include <OgreSceneNode.h>

#include <algorithm>
#include <cmath>
#include <cstring>

// The turn rate asked for is the angle left divided by this many seconds, up to a hand's limit.
static const float TURN_SECONDS = 0.25f;
static const float MAX_TURN_RATE = 2.0f;
static const float THRUST_BEYOND = 300.0f;
static const float LASER_CONE_DEGREES = 4.0f;
static const float MISSILE_CONE_DEGREES = 2.5f;
static const int CLICK_EVERY_FRAMES = 6;
static const int DEFEAT_LINE_FRAMES = 60;
static const int CREDITS_WATCH_FRAMES = 150;

// Where to point the ship: the target's position when a bolt would get there, in the ship's
// own frame, and the angles to it.
struct Aim {
    bool found = false;
    float distance = 0;
    float yawDegrees = 0;   // positive: the target lies to the left
    float pitchDegrees = 0; // positive: the target lies above
};

bool parseAutopilotStyle(const char* text, Autopilot::Style* style) {
    if (std::strcmp(text, "1") == 0) {
        *style = Autopilot::FIGHTS;
        return true;
    }
    if (std::strcmp(text, "unarmed") == 0) {
        *style = Autopilot::UNARMED;
        return true;
    }
    return false;
}

static EnemyShip* nearestEnemy(Level* level, const Ogre::Vector3& from) {
    EnemyShip* nearest = nullptr;
    float best = 0;
    for (const auto& enemy : level->enemies) {
        if (enemy->lifeState != SHIP_FLYING || !enemy->shipNode)
            continue;
        const float distance = from.distance(enemy->shipNode->getPosition());
        if (!nearest || distance < best) {
            nearest = enemy.get();
            best = distance;
        }
    }
    return nearest;
}

// The angles from the ship's nose to a point, in the ship's own frame.
static Aim aimAtPoint(const MainShip* ship, const Ogre::Vector3& point, float distance) {
    Aim aim;
    const Ogre::Vector3 from = ship->shipNode->getPosition();
    const Ogre::Vector3 local = ship->shipNode->getOrientation().Inverse() * (point - from);
    aim.found = true;
    aim.distance = distance;
    aim.yawDegrees = Ogre::Radian(std::atan2(-local.x, -local.z)).valueDegrees();
    aim.pitchDegrees =
        Ogre::Radian(std::atan2(local.y, std::sqrt(local.x * local.x + local.z * local.z))).valueDegrees();
    return aim;
}

// Lead the shot: where the enemy will be when a bolt has flown that far. Two steps toward the
// meeting point rather than the HUD's exact interceptPoint: the autopilot's campaign, which tests
// compare line for line, is flown with this aim, and the exact one changes which bolts hit.
static Aim leadShot(const MainShip* ship, const EnemyShip* enemy) {
    const Ogre::Vector3 from = ship->shipNode->getPosition();
    const Ogre::Vector3 target = enemy->shipNode->getPosition();
    const Ogre::Vector3 velocity = enemyVelocity(*enemy);
    Ogre::Vector3 ahead = target + velocity * (from.distance(target) / Laser::speed);
    ahead = target + velocity * (from.distance(ahead) / Laser::speed);
    return aimAtPoint(ship, ahead, from.distance(target));
}

// Into the enemy's fire: the point its guns point at, as far from it as the ship is.
static Aim lineOfFire(const MainShip* ship, const EnemyShip* enemy) {
    const Ogre::Vector3 from = ship->shipNode->getPosition();
    const Ogre::Vector3 target = enemy->shipNode->getPosition();
    const float distance = from.distance(target);
    const Ogre::Vector3 forward = enemy->shipNode->getOrientation() * Ogre::Vector3::UNIT_Z;
    return aimAtPoint(ship, target + forward * distance, distance);
}

static float turnRate(float degreesLeft) {
    return Ogre::Math::Clamp(degreesLeft / (TURN_SECONDS * DEGREES_PER_RATE), -MAX_TURN_RATE, MAX_TURN_RATE);
}

void Autopilot::act(Controls* controls, Level* level) {
    if (game.paused)
        return;
    if (game.screen == SCREEN_MENU) {
        if (role == PLAYS_THE_GAME)
            chooseStart(controls);
        return;
    }
    if (!level || !missionScreen(game.screen) || game.screen == SCREEN_LOADING) {
        hands.letGo(controls);
        if (role == PLAYS_THE_GAME)
            actInStory(controls);
        return;
    }
    storyFrames = 0;
    fly(controls, level);
}

// Up to the first entry, whatever is highlighted, then Return: the other entries are left as
// they are.
void Autopilot::chooseStart(Controls* controls) {
    if (startPressed)
        return;
    for (int entry = 0; entry < MENU_ENTRY_COUNT && game.presentation->selectedItem > MENU_START; ++entry)
        controls->command(ACTION_MENU_UP);
    controls->command(ACTION_ACCEPT);
    startPressed = true;
}

void Autopilot::actInStory(Controls* controls) {
    DialogManager* dialogs = game.dialogManager;
    ++storyFrames;
    switch (game.screen) {
    case SCREEN_CREDITS:
        if (storyFrames > CREDITS_WATCH_FRAMES)
            controls->command(ACTION_QUIT);
        return;
    case SCREEN_INTRODUCTION:
        if (dialogs->introPending)
            controls->command(ACTION_SKIP);
        return;
    case SCREEN_DEFEAT:
        // The last line stays: once a click shows nothing new, the game is over.
        if (storyFrames % DEFEAT_LINE_FRAMES != 0)
            return;
        if (dialogs->defeatLineIndex == lastDefeatLine)
            controls->command(ACTION_QUIT);
        lastDefeatLine = dialogs->defeatLineIndex;
        controls->command(ACTION_NEXT_LINE);
        return;
    case SCREEN_BRIEFING:
        if (storyFrames % CLICK_EVERY_FRAMES == 0)
            controls->command(ACTION_NEXT_LINE);
        return;
    case SCREEN_DEBRIEF:
        // Read as a briefing's line; what follows is timed as if it had just begun.
        if (storyFrames % CLICK_EVERY_FRAMES != 0)
            return;
        controls->command(ACTION_NEXT_LINE);
        storyFrames = 0;
        return;
    default:
        return;
    }
}

void Autopilot::fly(Controls* controls, Level* level) {
    MainShip* ship = level->mainShip;
    // A cut-scene takes the controls and lets go of every key: so do the hands.
    if (level->flyByFrames != 0 || ship->lifeState != SHIP_FLYING) {
        hands.forget();
        return;
    }
    const EnemyShip* enemy = nearestEnemy(level, ship->shipNode->getPosition());
    Aim aim;
    if (enemy)
        aim = style == FIGHTS ? leadShot(ship, enemy) : lineOfFire(ship, enemy);
    steer(controls, level, aim);
    // Unarmed, it closes in on a pursuer but lets an evading one get away: chased, an invader
    // never gets far enough to turn and fire again.
    const bool closeIn = style == UNARMED ? enemy && !enemy->evading : aim.distance > THRUST_BEYOND;
    hands.hold(controls, ACTION_THRUST, aim.found && closeIn);
    fire(controls, level, aim);
}

void Autopilot::steer(Controls* controls, const Level* level, const Aim& aim) {
    const MainShip* ship = level->mainShip;
    const float yawRate = aim.found ? turnRate(aim.yawDegrees) : 0.0f;
    const float pitchRate = aim.found ? turnRate(aim.pitchDegrees) : 0.0f;
    const float width = static_cast<float>(controls->windowWidth);
    const float height = static_cast<float>(controls->windowHeight);
    // Moving the pointer right turns the ship right: the rate falls by half a rate per window width.
    const float dx = (ship->mouseYawRate - yawRate) / MOUSE_RATE_PER_WINDOW * width;
    const float dy = (ship->mousePitchRate - pitchRate) / MOUSE_RATE_PER_WINDOW * height;
    controls->steer(static_cast<int>(std::lround(dx)), static_cast<int>(std::lround(dy)));
}

void Autopilot::fire(Controls* controls, const Level* level, const Aim& aim) {
    const bool armed = style == FIGHTS && aim.found;
    const float offAxis = std::max(std::fabs(aim.yawDegrees), std::fabs(aim.pitchDegrees));
    hands.hold(controls, ACTION_LASERS,
               armed && offAxis < LASER_CONE_DEGREES && aim.distance < PILOT_LASER_REACH);
    // A missile leaves while the key is down in a frame: press in one frame, let go in the next.
    const bool launch = armed && !hands.missiles && offAxis < MISSILE_CONE_DEGREES &&
                        aim.distance < PILOT_MISSILE_REACH && !level->mainShip->missilePool.empty();
    hands.hold(controls, ACTION_MISSILES, launch);
}
