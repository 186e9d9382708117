#pragma once
// The player's view rides on the fighter: the camera keeps its own place behind and above the node
// that carries it, looking at that node, at the same distance for every fighter whatever the
// scale of its hull.
#include <OgrePrerequisites.h>
#include <OgreVector.h>

// Where the player's camera sits relative to the node it hangs on, looking at its origin.
const Ogre::Vector3 CHASE_CAMERA_POSITION(0, 30, 120);

// A child of shipNode at offset (in the hull's scaled units) that does not take on the hull's
// scale: the engine would otherwise scale the camera's own position with it.
Ogre::SceneNode* createCameraNode(Ogre::SceneNode* shipNode, const Ogre::String& name,
                                  const Ogre::Vector3& offset);
