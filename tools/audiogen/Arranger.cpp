/*
 * Turns the text patterns described in the header into notes on the arranger's score. tokens and
 * readNoteLetter split and read the text, parseChord and parseNoteName build chords and MIDI
 * pitches from it, and malformed chord or note text ends the process through fail. Drum and chord
 * patterns walk kStepsPerBeat steps to a beat, and melody walks its own step size. Each sounding
 * step goes to note, which places it relative to the cursor. bass and arpeggio share
 * writeChordTones, while stabs and pad voice whole chords with placeAbove and spreadPan. None of
 * these methods moves the cursor: callers write a section's parts from beat 0 and then call
 * advance.
 */
#include "Arranger.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

namespace {

// With four beats a bar, one bar of a drum or chord-tone pattern is 16 characters.
const int kStepsPerBeat = 4;  // drum and chord-tone rhythms are written in sixteenths
const float kSoftHit = 0.6f;  // an "o" against an "x"
// A one-step rhythm note lasts 1 × 0.9 / 4 = 0.225 beat; melody notes use kLegato instead.
const double kDetached = 0.9; // rhythm notes leave a breath before the next
const double kLegato = 0.95;  // melody notes nearly touch

// suffix is compared with strcmp against the text left after the root; intervals keeps the third
// at index 1, the fifth at 2 and the seventh at 3 where present, which chordTone relies on.
struct ChordKind {
    const char* suffix;
    std::vector<int> intervals;
};

// What follows the root in a chord name, matched exactly, and the chord it makes.
const ChordKind kChordKinds[] = {
    {"maj7", {0, 4, 7, 11}}, {"sus2", {0, 2, 7}},   {"sus4", {0, 5, 7}},
    {"dim", {0, 3, 6}},      {"m7", {0, 3, 7, 10}}, {"m", {0, 3, 7}},
    {"7", {0, 4, 7, 10}},    {"5", {0, 7}},         {"", {0, 4, 7}},
};

// Indexed by letter - 'A', so each value counts semitones above C: "F" gives kLetterPitch[5] = 5.
const int kLetterPitch[] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G

// Bar lines only guide the reader: they split tokens like spaces.
std::vector<std::string> tokens(const char* text) {
    // A copy is edited so the caller's text stays const; "Em|C" then splits into "Em" and "C".
    std::string spaced = text;
    for (char& c : spaced)
        if (c == '|')
            c = ' ';
    std::vector<std::string> result;
    std::istringstream in(spaced);
    std::string token;
    // Extraction skips runs of whitespace, so empty or blank text yields no tokens.
    while (in >> token)
        result.push_back(token);
    return result;
}

// Reads "C", "F#", "Bb" from the front of text into semitones above C (-1 to 12) and moves
// past it; false when text does not start with a note letter.
bool readNoteLetter(const char*& text, int& semitones) {
    // The letter is upper-cased, so "a4" reads as A4; only a following '#' or lowercase 'b' counts
    // as an accidental, and only one is taken.
    const char letter = (char)std::toupper((unsigned char)*text);
    if (letter < 'A' || letter > 'G')
        return false;
    semitones = kLetterPitch[letter - 'A'];
    ++text;
    if (*text == '#') {
        // Cb gives -1 and B# gives 12; callers wrap or offset this themselves.
        ++semitones;
        ++text;
    } else if (*text == 'b') {
        --semitones;
        ++text;
    }
    return true;
}

void fail(const char* what, const std::string& token) {
    std::fprintf(stderr, "audiogen: bad %s \"%s\"\n", what, token.c_str());
    std::exit(1);
}

// Splits an optional ":beats" off the name, reads the root, then requires the rest to match a
// suffix exactly: "Bb:2" gives 2 beats, root 10 and an empty suffix, so major {0, 4, 7}. A length
// atof cannot read becomes 0 beats, and that chord then writes no notes and takes no time.
Chord parseChord(const std::string& token, int beatsPerBar) {
    Chord chord;
    chord.beats = beatsPerBar;
    std::string name = token;
    const size_t colon = name.find(':');
    if (colon != std::string::npos) {
        chord.beats = std::atof(name.c_str() + colon + 1);
        name.resize(colon);
    }
    const char* text = name.c_str();
    if (!readNoteLetter(text, chord.root))
        fail("chord", token);
    // Wraps the accidental overflow into 0-11: Cb's -1 becomes 11, and B#'s 12 becomes 0.
    chord.root = (chord.root + 12) % 12;
    for (const ChordKind& kind : kChordKinds) {
        if (std::strcmp(text, kind.suffix) == 0) {
            chord.intervals = kind.intervals;
            return chord;
        }
    }
    // fail exits, so the return below is never reached; it only satisfies the return type.
    fail("chord", token);
    return chord;
}

// The strength of a drum-style hit, or 0 for a rest or a hold.
float hitStrength(char symbol, float velocity) {
    if (symbol == 'x')
        return velocity;
    if (symbol == 'o')
        return velocity * kSoftHit;
    return 0.0f;
}

// The pan of voice k of count, spread evenly from -spread to spread.
float spreadPan(int k, int count, float spread) {
    // With three voices and spread 1, k = 0, 1, 2 give -1, 0, 1; a single voice sits at the
    // centre.
    return count > 1 ? spread * (2.0f * k / (count - 1) - 1.0f) : 0.0f;
}

// Lifts a pitch class into the octave that starts at lowest, giving lowest to lowest + 11, and the
// double modulo keeps negative differences in range. With lowest 52, class 4 gives 52, and class 0
// gives (-52 % 12 + 12) % 12 = 8, so 60.
int placeAbove(int pitchClass, int lowest) {
    return lowest + ((pitchClass - lowest) % 12 + 12) % 12;
}

// The pitch of a chord-tone symbol above the given root, or -1 for none.
int chordTone(const Chord& chord, int root, char symbol) {
    // A chord with more than two intervals has a third. The two-note "5" chord answers '3' with
    // the octave and '5' with iv[1], its fifth, and '7' falls back to the octave on chords without
    // a seventh; '-' and '.' give -1.
    const std::vector<int>& iv = chord.intervals;
    switch (symbol) {
    case '1':
        return root;
    case '0':
        return root - 12;
    case '3':
        return root + (iv.size() > 2 ? iv[1] : 12);
    case '5':
        return root + iv[iv.size() > 2 ? 2 : 1];
    case '7':
        return root + (iv.size() > 3 ? iv[3] : 12);
    case '8':
        return root + 12;
    case '9':
        return root + 14;
    default:
        return -1;
    }
}

} // namespace

// Each token becomes one Chord; a chord without ":beats" lasts beatsPerBar beats. A bad token
// exits through fail.
std::vector<Chord> parseChords(const char* text, int beatsPerBar) {
    std::vector<Chord> chords;
    for (const std::string& token : tokens(text))
        chords.push_back(parseChord(token, beatsPerBar));
    return chords;
}

// Needs a digit right after the letter and accidental, so "A" or "A-1" give -1. Octave 4 starts at
// 60: "A4" gives 12 × 5 + 9 = 69, and "C#5" gives 12 × 6 + 1 = 73.
int parseNoteName(const std::string& token) {
    const char* text = token.c_str();
    int semitones = 0;
    if (!readNoteLetter(text, semitones) || !std::isdigit((unsigned char)*text))
        return -1;
    return 12 * (std::atoi(text) + 1) + semitones;
}

// Every pattern method lands here. The beat offset is measured from the cursor through at(), and
// the length in beats becomes seconds through beat(), so parts written after advance start at the
// new cursor.
void Arranger::note(Instrument instrument, int pitch, double beatOffset, double beats, float velocity,
                    float pan) {
    score.notes.push_back({at(beatOffset), beats * beat(), pitch, velocity, instrument, pan});
}

void Arranger::drums(Instrument instrument, const char* pattern, double bars, float velocity, int pitch,
                     float pan) {
    const int length = (int)std::strlen(pattern);
    // Adding 0.5 rounds fractional bar counts to whole steps: 8 bars of 4 beats give 128 steps, so
    // a 16-character pattern plays eight times.
    const int steps = (int)(bars * beatsPerBar * kStepsPerBeat + 0.5);
    for (int step = 0; step < steps; ++step) {
        // step % length lets a pattern shorter than the span repeat and a longer one run on across
        // bars.
        const float strength = hitStrength(pattern[step % length], velocity);
        if (strength > 0.0f)
            note(instrument, pitch, (double)step / kStepsPerBeat, 1.0 / kStepsPerBeat, strength, pan);
    }
}

// Walks a chord-tone rhythm over a chord list; each sounding step becomes a note held through
// the "-" steps after it.
static void writeChordTones(Arranger& arranger, Instrument instrument, const char* chords, const char* rhythm,
                            int lowest, float velocity, float pan) {
    const int length = (int)std::strlen(rhythm);
    int stepInPattern = 0;
    double beatStart = 0.0;
    // stepInPattern is not reset per chord, so the rhythm runs on across chord changes: after a
    // two-beat chord, the next chord starts at rhythm character 8.
    for (const Chord& chord : parseChords(chords, arranger.beatsPerBar)) {
        // The root goes into the octave from lowest: with lowest 40, Em's root is 40 and C's is
        // 48.
        const int root = placeAbove(chord.root, lowest);
        const int steps = (int)(chord.beats * kStepsPerBeat + 0.5);
        for (int s = 0; s < steps; ++s, ++stepInPattern) {
            // Hold, rest and unknown symbols give -1 and write nothing; holds are already counted
            // into the note before them.
            const int pitch = chordTone(chord, root, rhythm[stepInPattern % length]);
            if (pitch < 0)
                continue;
            // Holds stop at the chord's end, so a note never rings into the next chord: "1-------"
            // gives held 8, a note of 8 × 0.9 / 4 = 1.8 beats.
            int held = 1;
            while (s + held < steps && rhythm[(stepInPattern + held) % length] == '-')
                ++held;
            arranger.note(instrument, pitch, beatStart + (double)s / kStepsPerBeat,
                          held * kDetached / kStepsPerBeat, velocity, pan);
        }
        // Chord starts accumulate from their own lengths, so chords of uneven length stay aligned.
        beatStart += chord.beats;
    }
}

void Arranger::bass(Instrument instrument, const char* chords, const char* rhythm, int lowest,
                    float velocity) {
    // The bass is the shared chord-tone walk kept at the centre.
    writeChordTones(*this, instrument, chords, rhythm, lowest, velocity, 0.0f);
}

void Arranger::arpeggio(Instrument instrument, const char* chords, const char* rhythm, int lowest,
                        float velocity, float pan) {
    writeChordTones(*this, instrument, chords, rhythm, lowest, velocity, pan);
}

// Uses hitStrength rather than chordTone, so 'x' and 'o' strike the whole chord, and '-' extends
// it as in writeChordTones.
void Arranger::stabs(Instrument instrument, const char* chords, const char* rhythm, int lowest,
                     float velocity, float spread) {
    const int length = (int)std::strlen(rhythm);
    int stepInPattern = 0;
    double beatStart = 0.0;
    for (const Chord& chord : parseChords(chords, beatsPerBar)) {
        const int steps = (int)(chord.beats * kStepsPerBeat + 0.5);
        for (int s = 0; s < steps; ++s, ++stepInPattern) {
            const float strength = hitStrength(rhythm[stepInPattern % length], velocity);
            if (strength <= 0.0f)
                continue;
            int held = 1;
            while (s + held < steps && rhythm[(stepInPattern + held) % length] == '-')
                ++held;
            // Each tone is placed above lowest on its own, so the voices stay within one octave
            // and the voicing inverts as the root moves; pans run across the tones in interval
            // order.
            const int count = (int)chord.intervals.size();
            for (int k = 0; k < count; ++k)
                note(instrument, placeAbove((chord.root + chord.intervals[k]) % 12, lowest),
                     beatStart + (double)s / kStepsPerBeat, held * kDetached / kStepsPerBeat, strength,
                     spreadPan(k, count, spread));
        }
        beatStart += chord.beats;
    }
}

// Each tone sounds for the chord's full length from its start, without kDetached, so consecutive
// chords join. With lowest 52, Em gives 52, 55 and 59.
void Arranger::pad(Instrument instrument, const char* chords, int lowest, float velocity, float spread) {
    double beatStart = 0.0;
    for (const Chord& chord : parseChords(chords, beatsPerBar)) {
        const int count = (int)chord.intervals.size();
        for (int k = 0; k < count; ++k) {
            const int pitch = placeAbove((chord.root + chord.intervals[k]) % 12, lowest);
            note(instrument, pitch, beatStart, chord.beats, velocity, spreadPan(k, count, spread));
        }
        beatStart += chord.beats;
    }
}

void Arranger::melody(Instrument instrument, const char* line, int stepsPerBeat, float velocity, float pan,
                      int transpose) {
    // Each token is one step whatever it holds, so rests and holds still take time; bar lines were
    // already dropped by tokens.
    const std::vector<std::string> steps = tokens(line);
    const double stepBeats = 1.0 / stepsPerBeat;
    for (size_t s = 0; s < steps.size(); ++s) {
        // A '-' with no note before it is a silent step.
        if (steps[s] == "-" || steps[s] == ".")
            continue;
        const int pitch = parseNoteName(steps[s]);
        if (pitch < 0)
            fail("note", steps[s]);
        // With 2 steps a beat, "E5 - - B4" plays E5 at beat 0 for 3 × 0.5 × 0.95 = 1.425 beats and
        // B4 at beat 1.5.
        size_t held = 1;
        while (s + held < steps.size() && steps[s + held] == "-")
            ++held;
        // transpose is added after parsing, in semitones: 12 lifts the line an octave.
        note(instrument, pitch + transpose, s * stepBeats, held * stepBeats * kLegato, velocity, pan);
    }
}

void Arranger::roll(Instrument instrument, int pitch, double beatOffset, double beats, int hitsPerBeat,
                    float from, float to) {
    // Hits are spaced 1 / hitsPerBeat apart, and strength moves linearly from `from` on the first
    // hit to `to` on the last; a single hit plays at `to`. 4 beats at 4 a beat give 16 hits, from
    // 0.3 to 0.9 in steps of 0.04.
    const int hits = (int)(beats * hitsPerBeat + 0.5);
    for (int h = 0; h < hits; ++h) {
        const float u = hits > 1 ? (float)h / (hits - 1) : 1.0f;
        // Each hit lasts a quarter beat whatever hitsPerBeat is, and takes note's default centre
        // pan.
        note(instrument, pitch, beatOffset + (double)h / hitsPerBeat, 0.25, from + (to - from) * u);
    }
}
