#pragma once
// The wave's enemies, each frame: pursue or evade the player, fire by chance, move, fly the shots,
// and leave the list once the destruction explosion is over.
#include <OgreFrameListener.h>

#include <vector>

class EnemyShip;

void updateEnemyFleet(const Ogre::FrameEvent& event, std::vector<EnemyShip>& enemies);
