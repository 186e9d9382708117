/*
 * Timing of the fight beside the ships: the wingman's chance of firing, the window in the
 * cut-scene's flight that lets a wave out, and his steering cycle.
 */
#include "world/MissionRules.h"

#include "base/Random.h"
#include "ships/PartnerShip.h"

static const float WINGMAN_LASER_CHANCE_ABOVE = 0.95f;
static const float WINGMAN_MISSILE_CHANCE_ABOVE = 0.992f;
static const double WAVE_COMES_OUT_FROM = 12.8;
static const float WAVE_COMES_OUT_TO = 13.0f;
static const float WINGMAN_STEER_FROM = 2.0f;
static const float WINGMAN_STEER_TO = 3.7f;
static const float WINGMAN_CYCLE_END = 3.5f;

void wingmanJoinsFire(PartnerShip& wingman) {
    if (randomDraw() > WINGMAN_LASER_CHANCE_ABOVE)
        wingman.fireLaser();
    if (randomDraw() > WINGMAN_MISSILE_CHANCE_ABOVE)
        wingman.fireMissile();
}

bool waveComesOutAt(float flightSeconds) {
    // Both ends count, so a clock stepping from 12.7 to 12.95 brings the wave, while one stepping
    // from 12.7 to 13.1 skips it.
    return static_cast<double>(flightSeconds) >= WAVE_COMES_OUT_FROM && flightSeconds <= WAVE_COMES_OUT_TO;
}

void WingmanCycle::step(float dt, PartnerShip& wingman) {
    seconds += dt;
    // Steering is checked first and runs to 3.7, past the 3.5 end, so the reset waits for the
    // first step beyond 3.7: at 3.6 the wingman steers, and at 3.72 the cycle resets.
    if (seconds > WINGMAN_STEER_FROM && seconds <= WINGMAN_STEER_TO) {
        wingman.steer(dt);
        return;
    }
    if (seconds > WINGMAN_CYCLE_END) {
        seconds = 0;
        wingman.retarget = true;
    }
}
