#pragma once
// Throwing away a ship's shots in flight when the ship explodes or its mission is torn down:
// every node, trail and explosion they hold goes, and so does every entity, so that the next
// mission can make the same names again. Both lists are empty afterwards.
#include "combat/ShipWeapons.h"

#include <vector>

// A bolt that had already finished but was not yet retired gives its entity back to the pool,
// which its ship destroys with the rest of the pool.
void disposeLasers(std::vector<Laser>& lasers, ShotPool& pool);
void disposeMissiles(std::vector<Missile>& missiles);
