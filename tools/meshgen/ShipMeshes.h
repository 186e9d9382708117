#pragma once
// The nine ship hulls, built around the game's tables and written as mesh files.
#include <Ogre.h>

#include <string>

void writeShipMeshes(Ogre::SceneManager* sceneManager, const std::string& directory);
