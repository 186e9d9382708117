#pragma once
// The game's dice: the C library's generator, never seeded, so a run with the same input and
// frame time plays the same. A draw is spread evenly over 0 to 1.
#include <cstdlib>

inline float randomDraw() {
    return static_cast<float>(std::rand()) / static_cast<float>(RAND_MAX);
}
