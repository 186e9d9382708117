#include "Groove.h"

namespace {

const float kHatPan = 0.25f;

} // namespace

void playGroove(Arranger& a, const Groove& groove, const char* chords, double bars) {
    const float level = groove.level;
    a.drums(Instrument::Kick, groove.kick, bars, 0.9f * level);
    a.drums(Instrument::Snare, groove.snare, bars, 0.8f * level);
    if (groove.hat)
        a.drums(Instrument::HiHat, groove.hat, bars, 0.7f * level, 60, kHatPan);
    if (groove.openHat)
        a.drums(Instrument::OpenHat, groove.openHat, bars, 0.5f * level, 60, -kHatPan);
    a.bass(groove.bassInstrument, chords, groove.bass, groove.bassLowest, 0.8f * level);
}
