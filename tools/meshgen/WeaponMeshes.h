#pragma once
// The meshes of the shots: the laser bolt and the four missiles.
#include <Ogre.h>

#include <string>

void writeLaserMesh(Ogre::SceneManager* sceneManager, const std::string& directory);
void writeMissileMeshes(Ogre::SceneManager* sceneManager, const std::string& directory);
