/*
 * Builds a ship's engine glow as a particle system, with one point emitter for each entry in the
 * look. The look supplies the quota, the sprite size, the end colour and each emitter's position,
 * lifetime and rate. Everything else is the same for every ship. The system comes back detached,
 * for the caller to attach to a node.
 */
#include "ships/Thrusters.h"

#include <OgreParticleEmitter.h>
#include <OgreParticleSystem.h>
#include <OgreResourceGroupManager.h>
#include <OgreSceneManager.h>

static const char* const THRUSTER_EMITTER_TYPE = "Point";

Ogre::ParticleSystem* createThrusterSystem(Ogre::SceneManager* scene, const Ogre::String& name,
                                           const ThrusterLook& look) {
    // The quota caps the live particles across all of this system's emitters together, in the
    // default resource group.
    Ogre::ParticleSystem* system = scene->createParticleSystem(
        name, look.quota, Ogre::ResourceGroupManager::DEFAULT_RESOURCE_GROUP_NAME);
    system->setMaterialName(THRUSTER_MATERIAL);
    system->setDefaultDimensions(look.particleWidth, look.particleHeight);
    // Only the first emitterCount entries are read; the rest of the fixed-size array is ignored.
    // The raptor uses 2 and the dominion 1.
    for (int i = 0; i < look.emitterCount; i++) {
        const ThrusterEmitter& setting = look.emitters[i];
        Ogre::ParticleEmitter* emitter = system->addEmitter(THRUSTER_EMITTER_TYPE);
        // Every emitter shares this cone, speed, +Z direction and white-to-colourEnd range. Only
        // lifetime, rate and position differ between them.
        emitter->setAngle(Ogre::Degree(THRUSTER_EMITTER_ANGLE));
        emitter->setTimeToLive(setting.timeToLive);
        emitter->setEmissionRate(setting.emissionRate);
        emitter->setParticleVelocity(THRUSTER_PARTICLE_VELOCITY);
        emitter->setDirection(Ogre::Vector3::UNIT_Z);
        emitter->setColour(Ogre::ColourValue::White, look.colourEnd);
        emitter->setPosition(setting.position);
    }
    return system;
}
