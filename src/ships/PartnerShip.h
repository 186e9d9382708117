#pragma once
// The wingman: the ship core on a copy of the player's ship type, hanging under the player's
// ship node, moving in one-second legs between formation points around the player, firing when
// told to. It cannot be hit and goes down with the player.
#include "ships/ShipCore.h"
#include "ships/ShipTypes.h"

class MainShip;

class PartnerShip : public ShipCore {
public:
    // The player's ship must be fully built; it learns of its wingman here. The wingman flies in
    // the player's scene, with its engine.
    PartnerShip(MainShip* player, ShipListener* listener);

    // One manoeuvre step, or one explosion step while destroyed.
    void steer(float dt);
    void chooseFormationPoint();

    Ogre::Vector3 formationTarget = Ogre::Vector3::ZERO;
    Ogre::Vector3 legDelta = Ogre::Vector3::ZERO;
    int32_t formationPoints[FORMATION_POINT_COUNT][3] = {};
    int32_t formationIndex = 0;
    float legTime = 0;
    bool legActive = false;
    bool retarget = false;

    const ShipType* type = nullptr; // the row of shipTypes of the player's ship

private:
    void bank(float dt);
    void refreshWorldTransform();
    void muzzleFrame(Ogre::Vector3* muzzlePosition, Ogre::Quaternion* muzzleOrientation) override;
};
