/*
 * Plays one groove for the given number of bars through the Arranger. Kick, snare and bass always
 * play; the closed and open hats play only when their patterns are set. Each part is scaled by its
 * kit level times the groove's own level.
 */
#include "Groove.h"

namespace {

// The kit's balance, before the groove's own level.
const float kKickLevel = 0.9f;
const float kSnareLevel = 0.8f;
const float kHatLevel = 0.7f;
const float kOpenHatLevel = 0.5f;
const float kBassLevel = 0.8f;
const float kHatPan = 0.45f;
const int kCymbalPitch = 60; // cymbals have no pitch to set

} // namespace

void playGroove(Arranger& a, const Groove& groove, const char* chords, double bars) {
    const float level = groove.level;
    a.drums(Instrument::Kick, groove.kick, bars, kKickLevel * level);
    a.drums(Instrument::Snare, groove.snare, bars, kSnareLevel * level);
    // A groove whose hat pattern tests false plays no closed hat.
    if (groove.hat)
        a.drums(Instrument::HiHat, groove.hat, bars, kHatLevel * level, kCymbalPitch, kHatPan);
    // The open hat sits at the opposite pan from the closed one, -0.45 against 0.45.
    if (groove.openHat)
        a.drums(Instrument::OpenHat, groove.openHat, bars, kOpenHatLevel * level, kCymbalPitch, -kHatPan);
    // The bass follows the chords string, starting from the groove's lowest bass note.
    a.bass(groove.bassInstrument, chords, groove.bass, groove.bassLowest, kBassLevel * level);
}
