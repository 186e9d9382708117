/*
 * Hangs the chase camera's node on a ship's node so the camera follows the ship without taking on
 * its scale.
 */
#include "ships/ChaseCamera.h"

#include <OgreSceneNode.h>

Ogre::SceneNode* createCameraNode(Ogre::SceneNode* shipNode, const Ogre::String& name,
                                  const Ogre::Vector3& offset) {
    Ogre::SceneNode* node = shipNode->createChildSceneNode(name, offset, Ogre::Quaternion::IDENTITY);
    node->setInheritScale(false);
    return node;
}
