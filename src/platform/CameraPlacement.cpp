/*
 * Keeps the engine's deprecated camera position and look-at calls in one place, with the
 * deprecation warning silenced around them.
 */
#include "platform/CameraPlacement.h"

#include <OgreCamera.h>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

void placeCamera(Ogre::Camera* camera, const Ogre::Vector3& position, const Ogre::Vector3& target) {
    camera->setPosition(position);
    camera->lookAt(target);
}

Ogre::Vector3 cameraPosition(const Ogre::Camera* camera) {
    return camera->getPosition();
}

#pragma GCC diagnostic pop
