#pragma once
// A piece of music as a list of notes on a time line, before it is rendered to sound.

#include <vector>

enum class Instrument {
    Kick,
    Snare,
    HiHat,
    OpenHat,
    Crash,
    Tom,
    Timpani,
    Riser,
    Bass,
    SubBass,
    Pluck,
    Lead,
    Brass,
    Strings,
    Bell,
    Flute,
    Piano,
    DarkPad,
    Count
};

struct Note {
    double start;  // seconds
    double length; // seconds the key is held; the instrument's release comes after
    int pitch;     // MIDI note number
    float velocity;
    Instrument instrument;
    float pan; // -1 left .. 1 right
};

struct Score {
    std::vector<Note> notes;
    double length = 0.0; // seconds; a looping piece is exactly a whole number of bars
    float reverb = 0.3f; // wet level of the hall
    double lowCut = 0.0; // Hz below which the mix is thinned out, leaving the sub to the effects; 0: none
};
