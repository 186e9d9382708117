#pragma once
// The engine glow every ship carries: a particle system of point emitters built by hand from the
// ship type's look, not from a template.
#include "ships/ShipTypes.h"

#include <OgrePrerequisites.h>

// A new system under that name, not yet attached.
Ogre::ParticleSystem* createThrusterSystem(Ogre::SceneManager* scene, const Ogre::String& name,
                                           const ThrusterLook& look);
