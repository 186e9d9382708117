#pragma once
// What the player did in one mission, counted where it happens: the player's ship counts what it
// fires, the collision pass what hits and who destroyed each invader, the game controller the
// time. The level owns one for the mission it flies; the debrief reads it once the mission ends.
#include <cstdint>

struct MissionStats {
    float seconds = 0; // flown, cut-scenes included
    int32_t enemiesByPlayer = 0;
    int32_t enemiesByWingman = 0;
    int32_t boltsFired = 0; // the player's, one for each bolt of a salvo
    int32_t boltsHit = 0;   // the player's bolts that hit an invader
    int32_t missilesFired = 0;
    int32_t missilesHit = 0;
    int32_t hullPercent = 0; // of the player's ship, left at the end
};
