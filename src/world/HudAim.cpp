/*
 * Lays out the aiming marks each step. place() projects the point GUN_MARK_DISTANCE along the gun
 * line through the lens for the gun mark. It then moves the steering mark and its trail off the
 * centre by the mouse rates. Last, it picks the flying invader closest in angle to the gun line
 * and puts the lead mark on the way to where a bolt fired now would meet it. gunOnLeadMark is set
 * by each place(), cleared by hide(), and read by gunOnLead().
 */
#include "world/HudAim.h"

#include "combat/Laser.h"
#include "ships/EnemyShip.h"
#include "ships/EnemyTypes.h"
#include "ships/MainShip.h"
#include "world/HudElements.h"

#include <OgreOverlayElement.h>
#include <OgreSceneNode.h>

#include <cmath>

// Closer to the centre than this, the steering mark sits on the crosshair and needs no trail.
static const float STEER_TRAIL_FROM = 250.0f;
// The gun mark is on the lead mark when their centres are closer than the lead diamond's half size.
static const float GUN_ON_LEAD_UNITS = 260.0f;

// The origin is the mean of the muzzle offsets, turned by the ship's orientation and added to its
// position; with no muzzles it is the ship's position itself. The direction is the local z axis
// scaled by shotDirection and turned the same way.
GunLine gunLineOf(const MainShip& ship) {
    const Ogre::Quaternion facing = ship.shipNode->getOrientation();
    Ogre::Vector3 middle = Ogre::Vector3::ZERO;
    for (int i = 0; i < ship.arms.muzzleCount; ++i)
        middle += ship.arms.muzzles[i];
    if (ship.arms.muzzleCount > 0)
        middle /= static_cast<float>(ship.arms.muzzleCount);
    GunLine gun;
    gun.origin = ship.shipNode->getPosition() + facing * middle;
    gun.direction = facing * Ogre::Vector3(0, 0, static_cast<float>(ship.arms.shotDirection));
    return gun;
}

Ogre::Vector3 enemyVelocity(const EnemyShip& enemy) {
    return enemy.shipNode->getOrientation() * Ogre::Vector3(0, 0, ENEMY_SPEED);
}

const EnemyShip* nearestToNose(const GunLine& gun, const EnemyWave& enemies) {
    const EnemyShip* nearest = nullptr;
    // Starting at zero means only invaders with a positive cosine, less than 90 degrees off the
    // gun line, can win; the largest cosine is the smallest angle.
    float bestCosine = 0; // ahead only
    for (const auto& enemy : enemies) {
        if (enemy->lifeState != SHIP_FLYING || !enemy->shipNode)
            continue;
        const Ogre::Vector3 way = (enemy->shipNode->getPosition() - gun.origin).normalisedCopy();
        const float cosine = way.dotProduct(gun.direction);
        if (cosine > bestCosine) {
            bestCosine = cosine;
            nearest = enemy.get();
        }
    }
    return nearest;
}

bool leadPoint(const GunLine& gun, const EnemyShip& target, Ogre::Vector3* lead) {
    Ogre::Vector3 meeting;
    if (!interceptPoint(gun.origin, target.shipNode->getPosition(), enemyVelocity(target), Laser::speed,
                        &meeting))
        return false;
    *lead = gun.origin + (meeting - gun.origin).normalisedCopy() * GUN_MARK_DISTANCE;
    return true;
}

HudPoint steerMarkPoint(float yawRate, float pitchRate) {
    // A left turn is a positive yaw rate, nose up a positive pitch rate; the screen's y runs down.
    HudPoint at = {-yawRate * STEER_MARK_UNITS_PER_RATE, -pitchRate * STEER_MARK_UNITS_PER_RATE};
    const float length = std::sqrt(at.x * at.x + at.y * at.y);
    // Example: yaw 1.5 and pitch -2 give (-2700, 3600), 4500 long, which is scaled by 4000/4500 to
    // (-2400, 3200).
    if (length > STEER_MARK_REACH) {
        at.x *= STEER_MARK_REACH / length;
        at.y *= STEER_MARK_REACH / length;
    }
    return at;
}

HudAim::HudAim()
    : gunMark(hudElement(GUN_MARK_ELEMENT)), leadMark(hudElement(LEAD_MARK_ELEMENT)),
      steerMark(hudElement(STEER_MARK_ELEMENT)) {
    for (int i = 0; i < STEER_TRAIL_COUNT; ++i)
        steerTrail[i] = hudElement(STEER_TRAIL_ELEMENTS[i]);
    hide();
}

const EnemyShip* HudAim::place(const MainShip& ship, const EnemyWave& enemies, const HudLens& lens) {
    const GunLine gun = gunLineOf(ship);
    const ScreenSpot gunSpot = spotOf(lens, gun.origin + gun.direction * GUN_MARK_DISTANCE);
    centreAt(gunMark, gunSpot.at);
    showElement(gunMark, gunSpot.onScreen);

    const HudPoint steer = steerMarkPoint(ship.mouseYawRate, ship.mousePitchRate);
    centreAt(steerMark, steer);
    showElement(steerMark, true);
    const bool trailed = std::sqrt(steer.x * steer.x + steer.y * steer.y) > STEER_TRAIL_FROM;
    for (int i = 0; i < STEER_TRAIL_COUNT; ++i) {
        // With two trail elements the shares are 1/3 and 2/3. A mark at (-2400, 3200) puts its
        // trail at about (-800, 1067) and (-1600, 2133).
        const float share = static_cast<float>(i + 1) / (STEER_TRAIL_COUNT + 1);
        centreAt(steerTrail[i], {steer.x * share, steer.y * share});
        showElement(steerTrail[i], trailed);
    }

    const EnemyShip* target = nearestToNose(gun, enemies);
    Ogre::Vector3 lead;
    // Cleared before the early return, so a step with no lead mark never reports the gun on it.
    gunOnLeadMark = false;
    if (!target || !leadPoint(gun, *target, &lead)) {
        showElement(leadMark, false);
        return nullptr;
    }
    const ScreenSpot leadSpot = spotOf(lens, lead);
    centreAt(leadMark, leadSpot.at);
    showElement(leadMark, leadSpot.onScreen);
    const float apartX = leadSpot.at.x - gunSpot.at.x;
    const float apartY = leadSpot.at.y - gunSpot.at.y;
    gunOnLeadMark = leadSpot.onScreen && gunSpot.onScreen &&
                    std::sqrt(apartX * apartX + apartY * apartY) <= GUN_ON_LEAD_UNITS;
    // An off-screen lead spot hides the mark and returns null even though a target was found.
    return leadSpot.onScreen ? target : nullptr;
}

void HudAim::hide() {
    gunOnLeadMark = false;
    showElement(gunMark, false);
    showElement(leadMark, false);
    showElement(steerMark, false);
    for (Ogre::OverlayElement* trail : steerTrail)
        showElement(trail, false);
}
