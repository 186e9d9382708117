#pragma once
// A ship's life: flying, then exploding for a number of frames, then gone. The explosion is
// released only once it has run long enough and thinned out, so it never cuts off mid-flash.
#include <OgreParticleSystem.h>

#include <cstddef>
#include <cstdint>

const int32_t SHIP_FLYING = 1;
// The frame a ship is hit for the last time: its explosion's first; each frame after counts on.
const int32_t SHIP_FIRST_EXPLOSION_FRAME = SHIP_FLYING + 1;
const int32_t SHIP_GONE = -1;
const int32_t SHIP_EXPLOSION_RELEASABLE = 10;
const size_t SHIP_EXPLOSION_RELEASE_PARTICLES = 5;

inline bool shipExploding(int32_t lifeState) {
    return lifeState > SHIP_FLYING;
}

inline bool shipExplosionOver(int32_t lifeState, const Ogre::ParticleSystem* explosion) {
    return lifeState >= SHIP_EXPLOSION_RELEASABLE &&
           explosion->getNumParticles() <= SHIP_EXPLOSION_RELEASE_PARTICLES;
}
