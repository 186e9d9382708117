// The three battle themes, one for each ship the player flies, each faster and darker than the
// one before. All loop: whole bars, and the last bar leads back into the first.

#include "Groove.h"
#include "Music.h"

#include <string>

namespace {

using I = Instrument;

// Room for the melody: the bass plays an octave above the sub register, where small speakers
// still carry it, the kit sits under the tune, and the parts spread across the stereo field.
const float kKit = 0.5f;
// Full spread puts a triad's three voices at -1, 0 and 1 across the stereo field.
const float kPadSpread = 1.0f;
const float kLeadPan = -0.15f;
const float kCounterPan = 0.45f; // brass and bells answer from the other side
const float kArpeggioPan = 0.6f;
const double kLowCut = 75.0; // the sub belongs to the explosions

// Missions 1-3: E minor at 130, a straight rock drive.
const char* const kRaptorChords = "Em C D Em Em C Am B";
// At 2 steps a beat, each bar group is eight eighths, one 4-beat bar, so the eight groups line up
// with the eight chords of kRaptorChords.
const char* const kRaptorTheme =
    "E5 - - B4 - - E5 F#5 | G5 - - F#5 - E5 - - | F#5 - - D5 - - A4 - | B4 - - - - - - - |"
    "E5 - - B4 - - E5 F#5 | G5 - A5 - G5 - F#5 - | E5 - - - C5 - - - | B4 - - - D#5 - - - |";
// Each pattern string is 16 characters, one 4/4 bar of sixteenths; the fifth is written in
// chord-tone symbols, with '8' the octave.
const Groove kRaptorGroove = {"x.......x.x.....",
                              "....x.......x...",
                              "x.x.x.x.x.x.x.x.",
                              nullptr,
                              "1.1.1.1.1.1.1.8.",
                              I::Bass,
                              40,
                              kKit};
const Groove kRaptorBreakdown = {
    "x...............", "................", nullptr, nullptr, "1111111111111111", I::Bass, 40, 0.8f * kKit};

// Missions 4-6: G minor at 140, galloping bass and sixteenth hats.
const char* const kDominionChords = "Gm Eb F D Gm Eb Cm D";
const char* const kDominionTheme =
    "G4 - Bb4 - D5 - - - | Eb5 - D5 - C5 - Bb4 - | A4 - - - C5 - F5 - | F#5 - - - - - - - |"
    "G5 - F5 - D5 - - - | Eb5 - - - G5 - - - | C5 - Eb5 - D5 - C5 - | D5 - - - - - - - |";
const Groove kDominionGroove = {"x.x...x.x.x...x.",
                                "....x.......x...",
                                "xoxoxoxoxoxoxoxo",
                                nullptr,
                                "1.111.111.111.11",
                                I::Bass,
                                43,
                                kKit};
const Groove kDominionBreakdown = {
    "x.......x.......", "........x.......", nullptr, "..o...o...o...o.", "1.......1.......", I::Bass, 43,
    0.8f * kKit};

// Missions 7-8: C minor at 152, double kicks and the Neapolitan's dread.
const char* const kCruiserChords = "Cm Ab Db G Cm Ab Fm G";
const char* const kCruiserCall =
    "C5 - - G4 - - C5 D5 | Eb5 - - D5 - C5 - - | Db5 - - C5 - Bb4 - Ab4 | G4 - - - B4 - - - |";
const char* const kCruiserAnswer =
    "C5 - - G4 - - C5 D5 | Eb5 - - F5 - G5 - - | Ab5 - - G5 - F5 - Eb5 | D5 - - - B4 - - - |";
// The call's text ends in '|', which tokens treats as a space. Without it, the call's last '-' and
// the answer's first "C5" would fuse into one token, and melody would exit through fail.
const std::string kCruiserTheme = std::string(kCruiserCall) + kCruiserAnswer;
const Groove kCruiserGroove = {"x.xxx.x.x.xxx.x.",
                               "....x.......x...",
                               "xoxoxoxoxoxoxoxo",
                               "..o...o...o...o.",
                               "1818181818181818",
                               I::Bass,
                               36,
                               kKit};
// The chord-tone string strikes twice a bar and holds with '-' in between.
const Groove kCruiserHalfTime = {
    "x.......x.......", "........x.......", nullptr, nullptr, "1-------1-------", I::Bass, 36, 0.85f * kKit};

// A one-beat crash at the given beat of the current section.
void crash(Arranger& a, double beat, float velocity = 0.9f) {
    a.note(I::Crash, 60, beat, 1, velocity);
}

// Eight hits half a beat apart, each two semitones lower, 0.05 louder and panned 0.1 further left.
// From beat 12 with highest 52, it plays 52 down to 38 across the fourth bar, with velocity 0.6 to
// 0.95 and pan 0.4 to -0.3.
void tomFill(Arranger& a, double fromBeat, int highest) {
    for (int k = 0; k < 8; ++k)
        a.note(I::Tom, highest - 2 * k, fromBeat + 0.5 * k, 0.25, 0.6f + 0.05f * k, 0.4f - 0.1f * k);
}

// Settings every theme shares; only the reverb amount differs between them.
Score battleScore(float reverb) {
    Score score;
    score.reverb = reverb;
    score.lowCut = kLowCut;
    return score;
}

// Sets the loop length to the cursor, so it must come after the last advance. composeBattle1's 36
// bars at 130 bpm give 36 × 4 × 60 / 130 ≈ 66.5 seconds.
void finish(Score& score, const Arranger& a) {
    score.length = a.cursor;
}

} // namespace

// Each section writes all its parts from beat 0 of the cursor and then advances past them, so the
// grooves, pads and melodies are sized to the same bar count.
Score composeBattle1() {
    Score score = battleScore(0.25f);
    Arranger a(score, 130.0);
    const char* chords = kRaptorChords;

    playGroove(a, kRaptorGroove, chords, 8);
    a.pad(I::Strings, chords, 52, 0.4f, kPadSpread);
    a.advance(8);

    crash(a, 0);
    playGroove(a, kRaptorGroove, chords, 8);
    a.pad(I::Strings, chords, 52, 0.4f, kPadSpread);
    // 64 tokens at 2 a beat fill 32 beats, the eight bars advanced below.
    a.melody(I::Lead, kRaptorTheme, 2, 0.95f, kLeadPan);
    a.advance(8);

    playGroove(a, kRaptorBreakdown, chords, 8);
    a.arpeggio(I::Pluck, chords, "1358135813581358", 59, 0.45f, kArpeggioPan);
    a.stabs(I::Brass, chords, "x..x..x.........", 52, 0.55f, kPadSpread);
    a.drums(I::Tom, "x..x..x...x.x...", 8, 0.6f, 45, 0.2f);
    a.advance(8);

    crash(a, 0);
    // Beat 16 is the start of bar 5, the second half of the section.
    crash(a, 16, 0.8f);
    playGroove(a, kRaptorGroove, chords, 8);
    a.drums(I::HiHat, ".x.x.x.x.x.x.x.x", 8, 0.4f, 60, 0.25f);
    a.pad(I::Strings, chords, 52, 0.45f, kPadSpread);
    // The lead doubles the theme an octave up while the brass plays it at written pitch.
    a.melody(I::Lead, kRaptorTheme, 2, 0.95f, kLeadPan, 12);
    a.melody(I::Brass, kRaptorTheme, 2, 0.5f, kCounterPan);
    a.advance(8);

    // Four one-bar chords make the four bars advanced below; the B held for two bars leads back
    // into Em at the loop start.
    const char* turnaround = "C D B B";
    playGroove(a, kRaptorGroove, turnaround, 3);
    a.stabs(I::Brass, turnaround, "x.......x.......", 52, 0.6f, kPadSpread);
    // Beats 12 to 15.5: the fill occupies the final bar.
    tomFill(a, 12, 52);
    a.advance(4);
    finish(score, a);
    return score;
}

Score composeBattle2() {
    Score score = battleScore(0.25f);
    Arranger a(score, 140.0);
    const char* chords = kDominionChords;

    // A four-bar intro over the first half of the progression.
    playGroove(a, kDominionGroove, "Gm Eb F D", 4);
    a.pad(I::DarkPad, "Gm Eb F D", 55, 0.5f, kPadSpread);
    a.advance(4);

    crash(a, 0);
    playGroove(a, kDominionGroove, chords, 8);
    a.pad(I::Strings, chords, 55, 0.4f, kPadSpread);
    a.melody(I::Brass, kDominionTheme, 2, 0.85f, 0.0f);
    a.advance(8);

    crash(a, 0);
    playGroove(a, kDominionGroove, chords, 8);
    a.pad(I::Strings, chords, 55, 0.4f, kPadSpread);
    a.melody(I::Lead, kDominionTheme, 2, 0.95f, kLeadPan);
    // Brass an octave under the lead.
    a.melody(I::Brass, kDominionTheme, 2, 0.45f, kCounterPan, -12);
    a.stabs(I::Brass, chords, "......x.......x.", 55, 0.4f, kPadSpread);
    a.advance(8);

    playGroove(a, kDominionBreakdown, chords, 8);
    a.pad(I::DarkPad, chords, 55, 0.55f, kPadSpread);
    a.arpeggio(I::Pluck, chords, "1538153815381538", 62, 0.45f, kArpeggioPan);
    a.drums(I::Tom, "..x...x...x.x.x.", 8, 0.55f, 43, 0.2f);
    a.advance(8);

    crash(a, 0);
    crash(a, 16, 0.8f);
    playGroove(a, kDominionGroove, chords, 8);
    a.drums(I::OpenHat, "..o...o...o...o.", 8, 0.45f, 60, -0.25f);
    a.drums(I::Timpani, "x.......x.......", 8, 0.5f, 43);
    a.pad(I::Strings, chords, 55, 0.45f, kPadSpread);
    a.melody(I::Lead, kDominionTheme, 2, 1.00f, kLeadPan);
    a.melody(I::Brass, kDominionTheme, 2, 0.55f, kCounterPan, -12);
    a.advance(8);

    const char* turnaround = "Cm D Cm D";
    playGroove(a, kDominionGroove, turnaround, 3);
    a.stabs(I::Brass, turnaround, "x.....x.....x...", 55, 0.6f, kPadSpread);
    // A snare roll across beats 12 to 16, the final bar, rising from 0.3 to 0.9 into the loop's
    // restart.
    a.roll(I::Snare, 60, 12, 4, 4, 0.3f, 0.9f);
    a.advance(4);
    finish(score, a);
    return score;
}

Score composeBattle3() {
    Score score = battleScore(0.22f);
    Arranger a(score, 152.0);
    const char* chords = kCruiserChords;

    playGroove(a, kCruiserGroove, "Cm Ab Db G", 4);
    a.drums(I::Timpani, "x.......x.......", 4, 0.8f, 43);
    a.pad(I::DarkPad, "Cm Ab Db G", 55, 0.5f, kPadSpread);
    a.advance(4);

    crash(a, 0, 1.0f);
    playGroove(a, kCruiserGroove, chords, 8);
    a.pad(I::Strings, chords, 55, 0.4f, kPadSpread);
    // melody takes const char*, so the joined std::string is passed through c_str().
    a.melody(I::Lead, kCruiserTheme.c_str(), 2, 1.00f, kLeadPan);
    a.advance(8);

    crash(a, 0, 1.0f);
    playGroove(a, kCruiserGroove, chords, 8);
    a.pad(I::Strings, chords, 55, 0.4f, kPadSpread);
    a.melody(I::Lead, kCruiserTheme.c_str(), 2, 1.00f, kLeadPan);
    a.melody(I::Brass, kCruiserTheme.c_str(), 2, 0.55f, kCounterPan, -12);
    a.stabs(I::Brass, chords, "x..x..x.........", 55, 0.5f, kPadSpread);
    a.advance(8);

    playGroove(a, kCruiserHalfTime, chords, 8);
    a.pad(I::DarkPad, chords, 55, 0.6f, kPadSpread);
    // At 1 step a beat, the call's 32 tokens take 32 beats, spreading its four bars over the
    // eight-bar section.
    a.melody(I::Brass, kCruiserCall, 1, 0.6f, 0.0f, -12); // the theme's call at half speed
    a.drums(I::Tom, "x..x..x.x..x..x.", 8, 0.55f, 40, 0.2f);
    a.advance(8);

    crash(a, 0, 1.0f);
    crash(a, 16, 0.9f);
    playGroove(a, kCruiserGroove, chords, 8);
    a.pad(I::Strings, chords, 55, 0.45f, kPadSpread);
    a.melody(I::Lead, kCruiserTheme.c_str(), 2, 1.00f, kLeadPan);
    // Bell an octave above the lead and brass an octave below, both from the answering side.
    a.melody(I::Bell, kCruiserTheme.c_str(), 2, 0.35f, kCounterPan, 12);
    a.melody(I::Brass, kCruiserTheme.c_str(), 2, 0.5f, kCounterPan, -12);
    a.advance(8);

    crash(a, 0, 1.0f);
    crash(a, 16, 1.0f);
    playGroove(a, kCruiserGroove, chords, 8);
    a.stabs(I::Brass, chords, "x..x..x.x..x..x.", 55, 0.6f, kPadSpread);
    a.drums(I::Timpani, "x.......x.......", 8, 0.7f, 43);
    a.arpeggio(I::Pluck, chords, "1358135813581358", 60, 0.4f, kArpeggioPan);
    // Beat 28 starts the section's last bar; the roll fills beats 28 to 32 and leads back to the
    // top.
    a.roll(I::Snare, 60, 28, 4, 4, 0.3f, 0.9f);
    a.advance(8);
    // This theme runs 4 + 8 + 8 + 8 + 8 + 8 = 44 bars.
    finish(score, a);
    return score;
}
