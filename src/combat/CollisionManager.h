#pragma once
// The collision pass: which shot hit which ship, and whether the player rammed an enemy. The
// engine reports entities whose boxes meet; names say what they are; at most one hit a frame.
#include <OgreSceneQuery.h>
#include <OgreString.h>

class CollisionManager {
public:
    CollisionManager();
    void checkCollisions();

    Ogre::IntersectionSceneQuery* query = nullptr;
    Ogre::IntersectionSceneQueryResult result;
    Ogre::String shipNames[2];
    Ogre::String shipPrefixes[2];
};
