#pragma once
// The wave's enemies, each frame: pursue or evade the player, fire by chance, move, fly the shots,
// and leave the wave once the destruction explosion is over.
#include <memory>
#include <vector>

class EnemyShip;
class MainShip;

using EnemyWave = std::vector<std::unique_ptr<EnemyShip>>;

void updateEnemyFleet(float dt, EnemyWave& enemies, const MainShip& player);
