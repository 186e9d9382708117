/*
 * Puts a minstd_rand generator behind Ogre's RandomValueProvider interface and installs it as the
 * source of the engine's random unit values.
 */
#include "flow/EffectsRandom.h"

#include <OgreMath.h>

#include <random>

namespace {

class EffectsRandom : public Ogre::Math::RandomValueProvider {
public:
    Ogre::Real getRandomUnit() override { return unit(generator); }

private:
    std::minstd_rand generator;
    std::uniform_real_distribution<Ogre::Real> unit{0, 1};
};

} // namespace

void separateEffectsRandom() {
    // Function-local static: one generator for the whole program, so calling again re-installs the
    // same object.
    static EffectsRandom effectsRandom;
    Ogre::Math::SetRandomValueProvider(&effectsRandom);
}
