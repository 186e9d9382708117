#pragma once
// The wave's enemies, each frame: pursue or evade the player, fire by chance, move, fly the shots,
// and leave the wave once the destruction explosion is over.
#include <memory>
#include <vector>

class EnemyShip;
class MainShip;
struct DifficultyLevel;

using EnemyWave = std::vector<std::unique_ptr<EnemyShip>>;

// The dice of a pursuing invader, each step, as the game was designed (Veteran): a bolt when a
// draw is below the first, a missile when another is at or above the second.
const float ENEMY_LASER_CHANCE_BELOW = 0.1f;
const float ENEMY_MISSILE_CHANCE_FROM = 0.99f;

struct FireDice {
    float laserBelow;
    float missileFrom;
};

// The dice at that level. A fire factor of 1 gives the design's thresholds bit for bit.
FireDice fireDice(const DifficultyLevel& difficulty);

void updateEnemyFleet(float dt, EnemyWave& enemies, const MainShip& player,
                      const DifficultyLevel& difficulty);
