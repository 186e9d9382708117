#pragma once
// Writes notes into a score bar by bar, from short text patterns, the way a tracker reads.
//
// Drum patterns: one character a sixteenth, "x" accent, "o" normal hit, "." rest; a pattern
// longer than one bar runs on over the following bars, and every pattern repeats as needed.
// Chord lists: "Dm Bb F C", one chord a bar; "Bb:2" lasts two beats. A chord is a root
// ("C", "F#", "Bb") and a kind: "" major, "m", "7", "m7", "maj7", "sus2", "sus4", "dim", "5".
// Chord-tone rhythms: one character a sixteenth over the chord of the moment, "1" root,
// "3" third, "5" fifth, "7" seventh (or octave), "8" octave, "9" ninth, "0" root an octave
// down, "-" hold, "." rest.
// Melodies: one token a step, a note name ("A4", "C#5", "Bb3"), "-" hold, "." rest; "|" is
// only a bar line for the reader.

#include "Score.h"

#include <string>
#include <vector>

struct Chord {
    int root = 0;               // pitch class, C = 0
    std::vector<int> intervals; // semitones above the root, the root's 0 first
    double beats = 0.0;
};

std::vector<Chord> parseChords(const char* text, int beatsPerBar);
int parseNoteName(const std::string& token); // MIDI number, or -1

struct Arranger {
    Score& score;
    double bpm;
    int beatsPerBar = 4;
    double cursor = 0.0; // seconds where the bars being written start

    Arranger(Score& target, double tempo) : score(target), bpm(tempo) {}

    double beat() const { return 60.0 / bpm; }
    double bar() const { return beat() * beatsPerBar; }
    double at(double beats) const { return cursor + beats * beat(); }

    void drums(Instrument instrument, const char* pattern, double bars, float velocity, int pitch = 60,
               float pan = 0.0f);
    // rhythm: a chord-tone rhythm; lowest: each root goes into the octave from this MIDI note up
    void bass(Instrument instrument, const char* chords, const char* rhythm, int lowest, float velocity);
    void arpeggio(Instrument instrument, const char* chords, const char* rhythm, int lowest, float velocity,
                  float pan);
    // Held chords, each tone voiced into the octave above `lowest` so the voices move little.
    void pad(Instrument instrument, const char* chords, int lowest, float velocity, float spread = 0.5f);
    // Whole chords struck on a drum-style rhythm, voiced and spread as pad does, each held through
    // its "-".
    void stabs(Instrument instrument, const char* chords, const char* rhythm, int lowest, float velocity,
               float spread = 0.5f);
    void melody(Instrument instrument, const char* line, int stepsPerBeat, float velocity, float pan,
                int transpose = 0);
    void note(Instrument instrument, int pitch, double beat, double beats, float velocity, float pan = 0.0f);
    // Repeated hits rising (or falling) in strength: timpani and snare rolls.
    void roll(Instrument instrument, int pitch, double beat, double beats, int hitsPerBeat, float from,
              float to);
    void advance(double bars) { cursor += bars * bar(); }
    void advanceBeats(double beats) { cursor += beats * beat(); }
};
