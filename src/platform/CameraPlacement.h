#pragma once
// Cameras keep a position and orientation of their own, relative to the node they hang on; the
// game places its cameras that way. The engine still supports it but marks it old, so the calls
// are kept in one place.
#include <OgreVector.h>

namespace Ogre {
class Camera;
}

void placeCamera(Ogre::Camera* camera, const Ogre::Vector3& position, const Ogre::Vector3& target);
Ogre::Vector3 cameraPosition(const Ogre::Camera* camera);
