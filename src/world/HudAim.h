#pragma once
// The marks for aiming and steering. The gun mark is where the bolts go: the player's gun line a
// fixed distance ahead, which the camera above and behind the ship sees well above the crosshair.
// The lead mark is on the invader nearest the nose, where the gun mark has to be for a bolt fired
// now to meet it if it keeps its velocity. The steering mark stands off the centre of the view by
// the turn the mouse has set, so the player sees the ship is still turning and which way to
// move the mouse back.
#include "ships/EnemyFleet.h"
#include "world/HudMarks.h"
#include "world/HudProjection.h"

namespace Ogre {
class OverlayElement;
}
class EnemyShip;
class MainShip;

// How far ahead the gun mark marks the gun line, and the lead mark the way to the meeting point.
const float GUN_MARK_DISTANCE = 600.0f;

// The gun line: the middle of the ship's muzzles, along its shots' flight.
struct GunLine {
    Ogre::Vector3 origin;
    Ogre::Vector3 direction; // unit
};

GunLine gunLineOf(const MainShip& ship);

// Where an invader flies, units a second.
Ogre::Vector3 enemyVelocity(const EnemyShip& enemy);

// The invader nearest the nose that is ahead of the gun line, or null.
const EnemyShip* nearestToNose(const GunLine& gun, const EnemyWave& enemies);

// The point at the gun mark's distance on the way to where a bolt fired now meets the target;
// false when no bolt can meet it.
bool leadPoint(const GunLine& gun, const EnemyShip& target, Ogre::Vector3* lead);

// Where the steering mark stands for these rates.
HudPoint steerMarkPoint(float yawRate, float pitchRate);

class HudAim {
public:
    HudAim();

    // Places the marks for this step; returns the invader the lead mark is on, or null.
    const EnemyShip* place(const MainShip& ship, const EnemyWave& enemies, const HudLens& lens);
    void hide();
    // The gun mark stood on the lead mark at the last place(): a bolt fired then meets the target.
    bool gunOnLead() const { return gunOnLeadMark; }

private:
    Ogre::OverlayElement* gunMark;
    Ogre::OverlayElement* leadMark;
    Ogre::OverlayElement* steerMark;
    Ogre::OverlayElement* steerTrail[STEER_TRAIL_COUNT];
    bool gunOnLeadMark = false;
};
