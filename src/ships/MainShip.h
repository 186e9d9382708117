#pragma once
// The ship the player flies: the ship core with the player's steering rates, the camera riding on
// it, the space dust shown while thrusting, and the camera flight round its wreck.
#include "ships/ShipCore.h"

namespace Ogre {
class AnimationState;
}
class PartnerShip;
class Controls;
struct ShipType;

class MainShip : public ShipCore {
public:
    // Builds a ship of one of the types of shipTypes; any other name is an engine failure.
    MainShip(const Engine& engine, const Ogre::String& shipType, ShipListener* listener);
    ~MainShip() override;

    // One flight step, or one step of the explosion while the ship is exploding. thrust is the
    // forward speed along the local Z axis: negative moves the ship forward. The held turn and
    // roll actions come from the controls.
    void move(float dt, float thrust, const Controls& controls);
    void explode() override;
    // A cut-scene rests the steering: every rate back to zero.
    void stopSteering();

    Ogre::SceneNode* cameraNode = nullptr;
    Ogre::SceneNode* spaceRunningNode = nullptr;
    Ogre::ParticleSystem* spaceRunningSystem = nullptr;
    Ogre::AnimationState* explosionCameraState = nullptr;
    PartnerShip* wingman = nullptr; // goes down with the player
    float mouseYawRate = 0;
    float mousePitchRate = 0;
    float lastKeyYawRate = 0;
    float lastKeyPitchRate = 0;
    float keyYawRate = 0;
    float keyPitchRate = 0;

    const ShipType* type = nullptr; // the row of shipTypes this ship was built from

private:
    void steer(float dt, const Controls& controls);
    void explosionStep(float dt);
    void releaseEngineEffects() override;
    void startExplosionCamera();
    void releaseExplosionCamera();
};
