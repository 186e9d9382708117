// The introduction: its pictures change at the music times of the game's introduction stages,
// and each change gets its own section, from the calm of deep space through the attack to the heroes' theme
// and a quiet end. At 120 beats a minute a beat is half a second, so every picture time falls on a beat.

#include "Arranger.h"
#include "HeroTheme.h"
#include "Music.h"

#include "story/IntroTimeline.h"

#include <iterator>

namespace {

using I = Instrument;

// Beat positions given to the Arranger are measured at this tempo, so one beat is 0.5 s and one
// 4-beat bar is 2 s.
const double kTempo = 120.0;
// introStages gives each picture's time in milliseconds.
const double kMillisecondsPerSecond = 1000.0;
// Added after the last picture and its hold, so the score's length leaves room for the final chord
// to fade.
const double kFinalChordSeconds = 6.0; // the last chord dies away after the last picture has gone

// Like every section, writes its notes from a.cursor, which composeIntroduction sets to the
// picture's time.
void deepSpace(Arranger& a) {
    const char* chords = "Dm Bb C";
    a.pad(I::Strings, chords, 50, 0.65f);
    a.bass(I::SubBass, chords, "1---------------", 36, 0.7f);
    a.arpeggio(I::Bell, chords, "1...5...9...5...", 62, 0.5f, 0.3f);
}

void loneVoice(Arranger& a) {
    const char* chords = "Dm C Bb A";
    a.pad(I::Strings, chords, 50, 0.8f);
    a.bass(I::SubBass, chords, "1-------5-------", 36, 0.85f);
    a.melody(I::Flute, "A4 - - - D5 - - - | C5 - - - A4 - G4 - | F4 - - - G4 - A4 - | E4 - - - C#5 - - - |",
             2, 1.0f, -0.1f);
    a.arpeggio(I::Bell, chords, "1.......5.......", 62, 0.35f, 0.3f);
    a.drums(I::HiHat, "..o...o...o...o.", 4, 0.7f, 60, 0.2f);
}

void attackBegins(Arranger& a) {
    const char* chords = "Dm Dm Eb Dm Eb:2";
    a.pad(I::DarkPad, chords, 50, 0.6f);
    a.bass(I::Bass, chords, "1.1.1.1.1.1.8.1.", 33, 0.8f);
    a.stabs(I::Brass, chords, "x.....x.........", 50, 0.6f);
    a.drums(I::Kick, "x...x...x...x...", 4.5, 0.9f);
    // The chord line is four bars plus the two-beat Eb, which is why the drum lengths here are
    // 4.5.
    a.drums(I::Timpani, "x...............", 4.5, 0.9f, 38);
}

void attackSpreads(Arranger& a) {
    const char* chords = "Dm Bb Gm A A:2";
    a.pad(I::DarkPad, chords, 50, 0.55f);
    a.bass(I::Bass, chords, "1.111.111.111.18", 33, 0.75f);
    a.stabs(I::Brass, chords, "x.....x.....x...", 50, 0.6f);
    a.drums(I::Kick, "x.....x.x.......", 4, 0.9f);
    a.drums(I::Snare, "....x.......x...", 4, 0.8f);
    a.drums(I::HiHat, "xoxoxoxoxoxoxoxo", 4, 0.7f, 60, 0.25f);
    // Four toms half a beat apart from beat 16, falling in pitch while the pan moves from 0.4 to
    // -0.35.
    const int falling[] = {52, 48, 45, 41};
    for (int k = 0; k < 4; ++k)
        a.note(I::Tom, falling[k], 16.0 + 0.5 * k, 0.25, 0.8f, 0.4f - 0.25f * k);
}

void fullAssault(Arranger& a) {
    const char* chords = "Dm Bb C A A:1";
    a.note(I::Crash, 60, 0, 1, 0.9f, -0.3f);
    a.note(I::Crash, 60, 8, 1, 0.8f, 0.3f);
    a.pad(I::Strings, chords, 55, 0.5f);
    a.bass(I::Bass, chords, "1818181818181818", 33, 0.8f);
    a.stabs(I::Brass, chords, "x.......x.......", 50, 0.5f);
    a.melody(I::Lead,
             "D5 - - - F5 - E5 - | D5 - C5 - A4 - - - | Bb4 - - - C5 - D5 - | E5 - - - C#5 - - - | A5 -", 2,
             0.85f, 0.1f);
    a.drums(I::Kick, "x.x.x.x.x.x.x.x.", 4.25, 0.9f);
    a.drums(I::Snare, "....x.......x...", 4.25, 0.85f);
    a.drums(I::HiHat, "xoxoxoxoxoxoxoxo", 4.25, 0.8f, 60, 0.25f);
    // The chord line's closing "A:1" adds one beat, hence the 4.25-bar drum lengths.
    a.drums(I::Timpani, "x.......x.......", 4.25, 0.7f, 38);
}

void holdingBreath(Arranger& a) {
    const char* chords = "Bbmaj7:4 A:5";
    a.pad(I::DarkPad, chords, 45, 0.6f);
    a.pad(I::Strings, chords, 57, 0.35f);
    a.bass(I::SubBass, chords, "1---------------", 33, 0.6f);
    a.roll(I::Timpani, 33, 0, 9, 4, 0.15f, 0.4f);
    // Starts at beat 5 and lasts 4 beats, so it peaks at beat 9, where the nine-beat chord line
    // ends.
    a.note(I::Riser, 60, 5, 4, 0.4f);
}

void fanfare(Arranger& a) {
    const char* chords = "D C:2 G:2 A";
    a.note(I::Crash, 60, 0, 1, 1.0f);
    a.note(I::Timpani, 38, 0, 1, 1.0f);
    a.note(I::Timpani, 38, 2, 1, 0.7f);
    a.note(I::Timpani, 33, 8, 1, 0.9f);
    a.melody(I::Brass, "D4 . D4 D4 A4 - - - | D5 . D5 D5 F#5 - E5 D5 | A5 - - - - - - - |", 2, 0.95f, 0.0f);
    a.pad(I::Strings, chords, 57, 0.55f);
    a.pad(I::Brass, chords, 50, 0.4f);
    a.bass(I::Bass, chords, "1-------5-------", 33, 0.7f);
    a.drums(I::Kick, "x.......x.......", 3, 0.9f);
    a.drums(I::Snare, "........x.......", 3, 0.8f);
}

// The theme's first statement is lighter than the fanfare before it, so it has room to grow.
void heroTheme(Arranger& a) {
    a.melody(I::Lead, kHeroTheme, 2, 0.75f, 0.1f);
    a.pad(I::Strings, kHeroChords, 57, 0.5f);
    a.bass(I::Bass, kHeroChords, "1...1...1...1...", 33, 0.55f);
    a.arpeggio(I::Pluck, kHeroChords, "1.3.5.8.1.3.5.8.", 62, 0.25f, -0.4f);
    a.drums(I::Kick, "x.......x.......", 8, 0.6f);
    a.drums(I::Snare, "....x.......x...", 8, 0.45f);
    a.drums(I::HiHat, "x.o.x.o.x.o.x.o.", 8, 0.4f, 60, 0.25f);
}

void themeRises(Arranger& a) {
    const char* chords = "E B C#m A E B A B";
    a.note(I::Crash, 60, 0, 1, 1.0f, -0.3f);
    a.note(I::Crash, 60, 16, 1, 0.9f, 0.3f);
    // Transposed up 2 semitones, the D-major theme lands in E over these E-major chords; the brass
    // at -10 plays it an octave below the lead.
    a.melody(I::Lead, kHeroTheme, 2, 0.85f, 0.1f, 2);
    a.melody(I::Brass, kHeroTheme, 2, 0.5f, -0.1f, -10);
    a.pad(I::Strings, chords, 59, 0.55f);
    a.bass(I::Bass, chords, "1.8.1.8.1.8.1.8.", 33, 0.75f);
    a.arpeggio(I::Pluck, chords, "1358135813581358", 62, 0.4f, -0.4f);
    a.drums(I::Kick, "x.....x.x.....x.", 8, 0.9f);
    a.drums(I::Snare, "....x.......x...", 8, 0.85f);
    a.drums(I::HiHat, "xoxoxoxoxoxoxoxo", 8, 0.75f, 60, 0.25f);
    a.drums(I::OpenHat, "..o...o...o...o.", 8, 0.5f, 60, -0.25f);
}

void remembrance(Arranger& a) {
    const char* chords = "Dm Bb F C C:2";
    a.pad(I::Strings, chords, 53, 0.45f);
    a.arpeggio(I::Bell, chords, "1...5...8...5...", 62, 0.35f, 0.3f);
    a.melody(I::Flute,
             "F5 - - - E5 - D5 - | D5 - - - C5 - Bb4 - | A4 - - - C5 - F5 - | E5 - - - - - - - | G5 - - -", 2,
             0.7f, -0.1f);
    a.bass(I::SubBass, chords, "1-------5-------", 36, 0.55f);
    a.drums(I::Timpani, "x...............", 4.5, 0.35f, 38);
}

void finalCharge(Arranger& a) {
    const char* chords = "F C Dm Bb F C Bb C C:2";
    a.note(I::Crash, 60, 0, 1, 1.0f, -0.3f);
    a.note(I::Crash, 60, 16, 1, 1.0f, 0.3f);
    // Up 3 semitones the theme sits in F for this chord line, with the brass at -9 an octave
    // below.
    a.melody(I::Lead, kHeroTheme, 2, 0.85f, 0.1f, 3);
    a.melody(I::Brass, kHeroTheme, 2, 0.55f, -0.1f, -9);
    // Beat 32 is where the eight-bar theme ends; 72 is its closing A4 raised by the same 3
    // semitones.
    a.note(I::Lead, 72, 32, 1.9, 0.7f, 0.1f); // the theme's last C held over the extra half bar
    a.pad(I::Strings, chords, 57, 0.55f);
    a.pad(I::Brass, chords, 53, 0.3f);
    a.bass(I::Bass, chords, "1.8.1.8.1.8.1.8.", 33, 0.75f);
    a.arpeggio(I::Pluck, chords, "1358135813581358", 62, 0.35f, -0.4f);
    a.drums(I::Kick, "x.....x.x.....x.", 8.5, 0.9f);
    a.drums(I::Snare, "....x.......x...", 8, 0.85f);
    a.drums(I::HiHat, "xoxoxoxoxoxoxoxo", 8.5, 0.75f, 60, 0.25f);
    a.drums(I::Timpani, "x.......x.......", 8.5, 0.6f, 41);
    // The snare pattern covers 8 bars, and this roll fills beat 33 in the final half bar.
    a.roll(I::Snare, 60, 33, 1, 8, 0.4f, 0.9f);
}

// Broad chords without cymbals: the weight comes from brass, timpani and the bass drum.
void cadence(Arranger& a) {
    const char* chords = "Bb:3 C:3";
    a.pad(I::Brass, chords, 50, 0.8f);
    a.pad(I::Strings, chords, 57, 0.6f);
    a.melody(I::Lead, "D5 - - - - - E5 - - - - -", 2, 0.8f, 0.1f);
    a.bass(I::SubBass, chords, "1-----------", 33, 0.7f);
    a.note(I::Kick, 60, 0, 1, 1.0f);
    a.note(I::Kick, 60, 3, 1, 1.0f);
    a.note(I::Timpani, 34, 0, 1, 1.0f);
    a.note(I::Timpani, 36, 3, 1, 1.0f);
}

void resolution(Arranger& a) {
    // The pads below move the cursor forward 24 beats; it is restored so the melodies start with
    // the first pad.
    const double start = a.cursor;
    const float fading[] = {0.45f, 0.32f, 0.2f};
    // Three eight-beat F pads, each quieter than the last, make a stepped fade.
    for (float level : fading) {
        a.pad(I::Strings, "F:8", 53, level);
        a.advanceBeats(8);
    }
    a.cursor = start;
    a.melody(I::Bell, "F5 - - - A5 - - - | C6 - - - F6 - - - |", 2, 0.35f, 0.3f);
    a.melody(I::Flute, ". . . . C5 - - - | - - - - A4 - - - | - - - - - - - - |", 2, 0.5f, -0.1f);
    // A 20-beat F under everything, lasting nearly the whole fade.
    a.note(I::SubBass, 41, 0, 20, 0.5f);
    a.note(I::Timpani, 41, 0, 1, 0.4f);
}

// One section for each picture, in the order of the introduction's stages.
void (*const kSections[])(Arranger&) = {
    deepSpace, loneVoice,  attackBegins, attackSpreads, fullAssault, holdingBreath, fanfare,
    heroTheme, themeRises, remembrance,  finalCharge,   cadence,     resolution,
};
// Section order must follow the stages' order; this checks only that the counts agree.
static_assert(std::size(kSections) == INTRO_STAGE_COUNT, "one section for each picture");

// Converts a stage's start from milliseconds to seconds; 12500 becomes 12.5.
double pictureSeconds(int stage) {
    return introStages[stage].from / kMillisecondsPerSecond;
}

} // namespace

Score composeIntroduction() {
    Score score;
    // The last picture's time, plus how long it is held, plus the time for the final chord to
    // fade.
    score.length = pictureSeconds(INTRO_STAGE_COUNT - 1) + INTRO_HOLD_SECONDS + kFinalChordSeconds;
    score.reverb = 0.35f;
    Arranger a(score, kTempo);
    for (int stage = 0; stage < INTRO_STAGE_COUNT; ++stage) {
        // Each section begins exactly at its picture's time, so no section's length or cursor
        // moves affect the next.
        a.cursor = pictureSeconds(stage);
        kSections[stage](a);
    }
    return score;
}
