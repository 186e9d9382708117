#include "ships/EnemyFleet.h"

#include "base/Random.h"
#include "ships/Difficulty.h"
#include "ships/EnemyShip.h"
#include "ships/EnemyTypes.h"
#include "ships/MainShip.h"
#include "ships/ShipLife.h"

#include <OgreSceneNode.h>

#include <cmath>

// An invader closer than this to the player on every axis breaks off and evades; it pursues
// again once, evading from afar, it is further than the far range on some axis.
static const float CLOSE_RANGE = 100.0f;
static const float EVASION_END_RANGE = 600.0f;
static const float EVADE_TARGET_SCALE = 1000.0f;
static const float EVADE_SIGN_CHANCE_BELOW = 0.5f;
// Every invader keeps yawing and pitching on its own, so it flies in curves round the goal its
// turns aim at.
static const float FLEET_YAW_FACTOR = 1.0f;
static const float FLEET_PITCH_FACTOR = 1.0f;

enum SteeringMode {
    PURSUIT,
    EVASION_START,
    CLOSE_EVASION,
    DISTANT_EVASION,
};

// How far a frame turns the ship toward its goal, and how much of the look-at turn's x, y and z
// survive (w is kept).
struct Steering {
    float turnFraction;
    bool damped;
    Ogre::Vector3 damping;
};

// clang-format off
static const Steering steerings[] = {
    /* PURSUIT */         {0.2f, false, Ogre::Vector3(1.0f, 1.0f, 1.0f)},
    /* EVASION_START */   {0.1f, false, Ogre::Vector3(1.0f, 1.0f, 1.0f)},
    /* CLOSE_EVASION */   {0.1f, true,  Ogre::Vector3(0.02f, 0.05f, 0.02f)},
    /* DISTANT_EVASION */ {0.3f, true,  Ogre::Vector3(0.1f, 0.1f, 0.1f)},
};
// clang-format on

FireDice fireDice(const DifficultyLevel& difficulty) {
    const float missileChance = 1.0f - ENEMY_MISSILE_CHANCE_FROM;
    // 1 - (1 - from) is `from` again exactly: the subtraction loses nothing for a `from` near 1.
    return {ENEMY_LASER_CHANCE_BELOW * difficulty.enemyFireChance,
            1.0f - missileChance * difficulty.enemyFireChance};
}

static void turnToward(EnemyShip& ship, const Ogre::Vector3& target, const Steering& steering,
                       float turnFactor) {
    Ogre::SceneNode* node = ship.shipNode;
    const Ogre::Quaternion from = node->getOrientation();
    node->lookAt(target, Ogre::Node::TS_WORLD, Ogre::Vector3::UNIT_Z);
    Ogre::Quaternion to = node->getOrientation();
    if (steering.damped) {
        to.x *= steering.damping.x;
        to.y *= steering.damping.y;
        to.z *= steering.damping.z;
    }
    // The collision model follows once the ship has moved.
    node->setOrientation(Ogre::Quaternion::nlerp(steering.turnFraction * turnFactor, from, to, true));
}

// A point far off on a side the dice pick, scaled by where the player is.
static Ogre::Vector3 evadeTarget(const Ogre::Vector3& player) {
    const float sign = randomDraw() < EVADE_SIGN_CHANCE_BELOW ? 1.0f : -1.0f;
    const float x = sign * randomDraw() * EVADE_TARGET_SCALE;
    const float y = sign * randomDraw() * EVADE_TARGET_SCALE;
    const float z = sign * randomDraw() * EVADE_TARGET_SCALE;
    return Ogre::Vector3((player.x + 1) * x, (player.y + 1) * y, (player.z + 1) * z);
}

static void steerAndMove(EnemyShip& ship, const MainShip& player, float dt, const FireDice& dice,
                         float turnFactor) {
    const Ogre::Vector3 target = player.shipNode->getPosition();
    const Ogre::Vector3 gap = target - ship.shipNode->getPosition();
    const float x = std::fabs(gap.x), y = std::fabs(gap.y), z = std::fabs(gap.z);
    const bool close = x < CLOSE_RANGE && y < CLOSE_RANGE && z < CLOSE_RANGE;

    SteeringMode mode =
        ship.evading ? (close ? CLOSE_EVASION : DISTANT_EVASION) : (close ? EVASION_START : PURSUIT);
    if (mode == PURSUIT && ship.lifeState == SHIP_FLYING && player.lifeState == SHIP_FLYING) {
        if (randomDraw() < dice.laserBelow)
            ship.fireLaser();
        if (randomDraw() >= dice.missileFrom)
            ship.fireMissile();
    }
    if (mode == EVASION_START) {
        ship.evadeTarget = evadeTarget(target);
        ship.evading = true;
    }
    turnToward(ship, mode == PURSUIT ? target : ship.evadeTarget, steerings[mode], turnFactor);
    ship.move(dt, FLEET_YAW_FACTOR, FLEET_PITCH_FACTOR, ENEMY_SPEED);

    const bool far = x > EVASION_END_RANGE || y > EVASION_END_RANGE || z > EVASION_END_RANGE;
    if (mode == DISTANT_EVASION && far)
        ship.evading = false;
}

void updateEnemyFleet(float dt, EnemyWave& enemies, const MainShip& player,
                      const DifficultyLevel& difficulty) {
    const FireDice dice = fireDice(difficulty);
    for (size_t i = 0; i < enemies.size();) {
        EnemyShip& ship = *enemies[i];
        if (ship.lifeState >= SHIP_FLYING)
            steerAndMove(ship, player, dt, dice, difficulty.enemyTurn);
        if (ship.lifeState == SHIP_GONE) {
            enemies.erase(enemies.begin() + i);
            continue;
        }
        ship.updateLasers(dt);
        ship.updateMissiles(dt);
        i++;
    }
}
