#pragma once
// A drum kit and bass pattern that runs under a stretch of chords: what the pieces share.

#include "Arranger.h"

struct Groove {
    const char* kick;
    const char* snare;
    const char* hat;     // closed hi-hat; null for none
    const char* openHat; // null for none
    const char* bass;    // chord-tone rhythm of the bass
    Instrument bassInstrument;
    int bassLowest;
    float level;
};

void playGroove(Arranger& a, const Groove& groove, const char* chords, double bars);
