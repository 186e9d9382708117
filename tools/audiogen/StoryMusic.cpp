// The music of the story screens: the menu and briefings, the chapter sting, tension and
// defeat, victory, and the credits that bring back the heroes' theme.

#include "Groove.h"
#include "HeroTheme.h"
#include "Music.h"

namespace {

using I = Instrument;

// Menu and briefings: A minor at 96, wide and thoughtful, building over three passes.
const char* const kBriefingChords = "Am F C G Am F Dm E";
// Eight bars of eight steps each, split by "|", so one bar falls on each of the eight chords of
// kBriefingChords; only the second pass plays it, on the bell.
const char* const kBriefingThemeA =
    "E5 - - - - - D5 C5 | C5 - - - A4 - - - | G4 - - - C5 - E5 - | D5 - - - - - - - |"
    "E5 - - - - - G5 - | A5 - - - F5 - - - | F5 - - - E5 - D5 - | E5 - - - - - - - |";
// The third pass's theme, over the same eight chords; its last bar reaches G#5 over the closing E
// chord, and the piece ends there.
const char* const kBriefingThemeB =
    "A5 - - - G5 - E5 - | F5 - - - C5 - - - | E5 - - - G5 - C6 - | B5 - - - G5 - - - |"
    "A5 - - - E5 - - - | F5 - - - A5 - - - | G5 - F5 - E5 - D5 - | E5 - - - G#5 - - - |";
// The groove of the first two passes, given to playGroove with eight as its last argument; three
// of its four pattern strings are sixteen steps long and the fourth is null.
const Groove kBriefingPulse = {"x.........x.....",
                               "........o.......",
                               "..o...o...o...o.",
                               nullptr,
                               "1-------1---5---",
                               I::SubBass,
                               33,
                               0.8f};
// Same instrument, same number and same float as the pulse, but with more hits in its patterns;
// only the third pass uses it, and that pass opens with a crash.
const Groove kBriefingDrive = {"x.........x.x...",
                               "....x.......x...",
                               "x.o.x.o.x.o.x.o.",
                               nullptr,
                               "1..1..1.1..1..5.",
                               I::Bass,
                               33,
                               0.8f};

// Credits: the heroes' theme at 100, warmer, lifting to E flat for its last statement.
const char* const kCreditsBridgeChords = "Bm G D A Bm G Em A";
// Eight bars for the eight chords of kCreditsBridgeChords, in B minor. The bell plays it, and the
// flute doubles it shifted by -12 and a little quieter.
const char* const kCreditsBridge =
    "F#5 - - - E5 - D5 - | D5 - - - B4 - - - | A4 - - - D5 - F#5 - | E5 - - - - - - - |"
    "F#5 - - - G5 - A5 - | B5 - - - G5 - - - | G5 - F#5 - E5 - D5 - | E5 - - - - - - - |";
// The E flat chords of the last statement of the heroes' theme, where the theme itself is shifted
// by 1 to match.
const char* const kCreditsLiftChords = "Eb Bb Cm Ab Eb Bb Ab Bb";
// Six chords, matching the six-bar flute line of the coda and its advance(6).
const char* const kCreditsCodaChords = "Cm Ab Bb Eb Ab Bb";
// Shared by the second statement of the heroes' theme and the E flat lift, so the two sections
// keep one rhythm under different chords.
const Groove kCreditsGroove = {"x.......x.......",
                               "........x.......",
                               "x.x.x.x.x.x.x.x.",
                               nullptr,
                               "1.......1...5...",
                               I::Bass,
                               33,
                               0.7f};
// The credits end at this fixed length rather than at the cursor: the final chord, bass note and
// bell are written after the last advance and would fall past an end taken from the cursor.
const double kCreditsLength = 105.0;

// Bad news: D minor at 80, a heartbeat under a ticking clock.
const char* const kTensionChords = "Dm Dm Eb Dm Bbm Bbm A A Dm Dm Eb Dm Gm A";
// Fourteen bars, one for each chord of kTensionChords, to match playGroove's 14 and advance(14);
// the rest of the file's melodies hold with "-", while this one uses ".".
const char* const kTensionMotif =
    "A5 . . . . . Bb5 . | . . . . A5 . . . | G5 . . . . . Bb5 . | . . . . A5 . . . |"
    "Db6 . . . . . C6 . | . . . . Bb5 . . . | A5 . . . . . G#5 . | A5 . . . . . . . |"
    "A5 . . . . . Bb5 . | . . . . A5 . . . | G5 . . . . . Bb5 . | . . . . A5 . . . |"
    "Bb5 . . . . . A5 . | G#5 . . . E5 . . . |";
// The heartbeat of the tension cue: two kicks close together at the top of each pattern, under
// steady off-steps.
const Groove kHeartbeat = {"x..x............",
                           "................",
                           "o.o.o.o.o.o.o.o.",
                           nullptr,
                           "1.1.1.1.1.1.1.1.",
                           I::SubBass,
                           38,
                           0.65f};

// Defeat: D minor at 72, a slow lament over a muffled march.
const char* const kDefeatChords = "Dm Gm C F Bb Gm A A Dm Bb Gm A";
// Twelve bars, one for each chord of kDefeatChords, to match the groove's 12 and advance(12).
const char* const kDefeatLament =
    "A4 - - - D5 - - - | D5 - C5 - Bb4 - - - | C5 - - - E5 - - - | F5 - - - - - - - |"
    "F5 - - - D5 - - - | Bb4 - - - G4 - - - | A4 - - - C#5 - - - | E5 - - - - - - - |"
    "F5 - - - E5 - D5 - | D5 - - - F5 - - - | D5 - - - Bb4 - - - | A4 - - - - - - - |";
// Only two of its four pattern strings are set and the other two are null, so the march stays
// sparse under the lament.
const Groove kFuneralMarch = {"x.......x.......", "........o.....o.", nullptr, nullptr,
                              "1-------5-------", I::SubBass,         38,      0.5f};

// Victory: C major at 120, a fanfare and a marching band.
const char* const kVictoryFanfareChords = "C C F G";
// Four bars over the four chords of kVictoryFanfareChords, which matches the fanfare's advance(4).
const char* const kVictoryFanfare =
    "C5 . C5 C5 G5 - - - | E5 . E5 F5 G5 - - - | A5 - G5 - F5 - E5 - | D5 - - - - - - - |";
// Eight chords shared by both march passes, one for each bar of either theme.
const char* const kVictoryChords = "C F G C Am F D7 G";
// The first march theme; the brass plays it, with the lead shifted by -12 beneath it.
const char* const kVictoryThemeA =
    "E5 - - G5 - - C6 - | A5 - - - F5 - - - | G5 - - D5 - - G5 - | E5 - - - - - - - |"
    "A5 - - C6 - - A5 - | F5 - - - A5 - - - | F#5 - - A5 - - D5 - | G5 - - - - - - - |";
// The second march theme; here the lead carries it and the brass doubles it shifted by -12, the
// reverse of theme A.
const char* const kVictoryThemeB =
    "C6 - B5 - A5 - G5 - | A5 - - - C6 - - - | B5 - A5 - G5 - F5 - | G5 - - - E5 - - - |"
    "A5 - G5 - F5 - E5 - | F5 - - - A5 - - - | A5 - G5 - F#5 - A5 - | G5 - - - D5 - - - |";
// Used by both passes of the victory march, each of which starts with a crash.
const Groove kMarch = {"x...x...x...x...",
                       "x..ox.o.x.oox.o.",
                       "..x...x...x...x.",
                       nullptr,
                       "1.8.1.8.5.8.1.8.",
                       I::Bass,
                       36,
                       0.85f};

// Sets only the reverb. Every compose function sets score.length itself at its end, usually from
// the arranger's cursor.
Score scoreOf(float reverb) {
    Score score;
    score.reverb = reverb;
    return score;
}

} // namespace

// Three eight-bar passes over one chord loop. Each pass lays its parts, then advance(8) moves the
// cursor on, so every part of a pass shares its start. The passes add a bell melody, then a busier
// groove with a flute theme.
Score composeBriefing() {
    Score score = scoreOf(0.4f);
    Arranger a(score, 96.0);
    const char* chords = kBriefingChords;

    // First pass: groove, pad and arpeggio only, with no melody.
    playGroove(a, kBriefingPulse, chords, 8);
    a.pad(I::Strings, chords, 52, 0.6f);
    a.arpeggio(I::Pluck, chords, "1.5.8.5.3.5.8.5.", 57, 0.45f, -0.3f);
    a.advance(8);

    playGroove(a, kBriefingPulse, chords, 8);
    a.pad(I::Strings, chords, 52, 0.6f);
    a.arpeggio(I::Pluck, chords, "1.5.8.5.3.5.8.5.", 57, 0.45f, -0.3f);
    a.melody(I::Bell, kBriefingThemeA, 2, 0.65f, 0.2f);
    a.advance(8);

    // The crash and the switch to kBriefingDrive mark the third pass. Pad and arpeggio are quieter
    // than before, with 0.5 and 0.3 against 0.6 and 0.45.
    a.note(I::Crash, 60, 0, 1, 0.6f);
    playGroove(a, kBriefingDrive, chords, 8);
    a.pad(I::Strings, chords, 52, 0.5f);
    // The same notes as the earlier arpeggio pattern, but with no rests.
    a.arpeggio(I::Pluck, chords, "1358135813581358", 57, 0.3f, -0.3f);
    a.melody(I::Flute, kBriefingThemeB, 2, 0.65f, 0.1f);
    a.melody(I::Bell, kBriefingThemeB, 2, 0.2f, -0.2f, -12);
    a.advance(8);
    // The length is the cursor after the three advances, eight each, so the piece ends with the
    // third pass.
    score.length = a.cursor;
    return score;
}

// Sections of 4, 8, 8, 8, 8 and 6 in turn, then a closing chord. The theme plays on flute, then on
// brass, then shifted by 1 to E flat.
Score composeCredits() {
    Score score = scoreOf(0.4f);
    Arranger a(score, 100.0);

    // A four-chord lead-in spelled inline; advance(4) matches its four chords.
    a.pad(I::Strings, "D G Bm A", 54, 0.45f);
    a.arpeggio(I::Piano, "D G Bm A", "1.5.8.9.3.8.5.8.", 50, 0.5f, -0.2f);
    a.bass(I::SubBass, "D G Bm A", "1---------------", 38, 0.5f);
    a.advance(4);

    a.pad(I::Strings, kHeroChords, 54, 0.45f);
    a.arpeggio(I::Piano, kHeroChords, "1.5.8.9.3.8.5.8.", 50, 0.45f, -0.2f);
    a.melody(I::Flute, kHeroTheme, 2, 0.7f, 0.1f);
    a.bass(I::SubBass, kHeroChords, "1-------5-------", 38, 0.55f);
    a.drums(I::Kick, "x.........x.....", 8, 0.5f);
    a.drums(I::HiHat, "..o...o...o...o.", 8, 0.35f, 60, 0.25f);
    a.advance(8);

    // Second statement of the theme: a crash, the shared groove, and brass in place of flute.
    a.note(I::Crash, 60, 0, 1, 0.7f);
    playGroove(a, kCreditsGroove, kHeroChords, 8);
    a.pad(I::Strings, kHeroChords, 57, 0.5f);
    a.melody(I::Brass, kHeroTheme, 2, 0.75f, 0.0f);
    a.arpeggio(I::Piano, kHeroChords, "1.5.8.5.1.5.8.5.", 50, 0.35f, -0.3f);
    a.advance(8);

    // The bridge drops the groove for a bare kick and hi-hat under the bell and flute.
    a.pad(I::Strings, kCreditsBridgeChords, 54, 0.45f);
    a.melody(I::Bell, kCreditsBridge, 2, 0.5f, 0.2f);
    a.melody(I::Flute, kCreditsBridge, 2, 0.45f, -0.1f, -12);
    a.bass(I::SubBass, kCreditsBridgeChords, "1-------5-------", 38, 0.5f);
    a.drums(I::Kick, "x.........x.....", 8, 0.45f);
    a.drums(I::HiHat, "..o...o...o...o.", 8, 0.3f, 60, 0.25f);
    a.advance(8);

    a.note(I::Crash, 60, 0, 1, 0.9f);
    // A second crash at offset 16 of the same section, beside the one at 0.
    a.note(I::Crash, 60, 16, 1, 0.7f);
    playGroove(a, kCreditsGroove, kCreditsLiftChords, 8);
    a.drums(I::Timpani, "x...............", 8, 0.5f, 39);
    a.pad(I::Strings, kCreditsLiftChords, 55, 0.5f);
    // The lead and the brass are shifted by 1 and -11. That keeps them twelve apart, as the -12
    // doublings elsewhere in the file do.
    a.melody(I::Lead, kHeroTheme, 2, 0.7f, 0.1f, 1);
    a.melody(I::Brass, kHeroTheme, 2, 0.55f, -0.1f, -11);
    a.advance(8);

    a.pad(I::Strings, kCreditsCodaChords, 55, 0.4f);
    a.arpeggio(I::Piano, kCreditsCodaChords, "1.5.8.9.3.8.5.8.", 51, 0.4f, -0.2f);
    a.bass(I::SubBass, kCreditsCodaChords, "1---------------", 39, 0.5f);
    a.melody(I::Flute,
             "G5 - - - - - - - | Ab5 - - - - - G5 - | F5 - - - - - - - | Eb5 - - - - - - - |"
             "C5 - - - - - Eb5 - | D5 - - - - - - - |",
             2, 0.55f, 0.1f);
    // Six, one for each chord of kCreditsCodaChords and each bar of the flute line.
    a.advance(6);

    // The final chord, written with no advance after it. Its length comes only from
    // kCreditsLength.
    a.note(I::Timpani, 39, 0, 1, 0.5f);
    a.pad(I::Strings, "Eb:6", 55, 0.45f);
    a.note(I::Bell, 87, 0, 2, 0.35f, 0.2f);
    a.note(I::SubBass, 39, 0, 6, 0.5f);
    score.length = kCreditsLength;
    return score;
}

// A short sting: one bar of C minor build-up, two bars of brass call, then one bar that lands on C
// major. Its length adds ring after the last bar.
Score composeChapter() {
    Score score = scoreOf(0.45f);
    Arranger a(score, 90.0);
    const double ring = 2.3; // seconds the last chord sounds on after the fourth bar

    // Bar one: a dark pad, a held sub-bass and a timpani roll, with a riser entering at offset 1.
    a.pad(I::DarkPad, "Cm", 48, 0.55f);
    a.note(I::SubBass, 36, 0, 4, 0.55f);
    a.roll(I::Timpani, 36, 0, 4, 4, 0.2f, 0.8f);
    a.note(I::Riser, 60, 1, 3, 0.45f);
    a.advance(1);

    const char* chords = "Cm Ab:2 Bb:2";
    a.note(I::Crash, 60, 0, 1, 0.9f);
    a.melody(I::Brass, "C4 . C4 C4 G4 - - - | Ab4 - Bb4 - C5 - D5 - |", 2, 0.9f, 0.0f);
    a.pad(I::Strings, chords, 55, 0.5f);
    a.bass(I::Bass, chords, "1-------5-------", 36, 0.7f);
    a.drums(I::Kick, "x.......x.......", 2, 0.8f);
    a.drums(I::Snare, "x..ox..ox.oox...", 2, 0.5f);
    a.advance(2);

    // Crash, timpani and kick strike together on the last bar, which turns to C major after the C
    // minor opening.
    a.note(I::Crash, 60, 0, 1, 1.0f);
    a.note(I::Timpani, 36, 0, 1, 1.0f);
    a.note(I::Kick, 60, 0, 1, 0.9f);
    a.melody(I::Brass, "E5 - - - - - - -", 2, 0.9f, 0.0f);
    a.pad(I::Brass, "C", 48, 0.6f);
    a.pad(I::Strings, "C", 55, 0.55f);
    a.note(I::Bass, 36, 0, 4, 0.7f);
    a.advance(1);
    // The cursor after the 1 + 2 + 1 bars of the sting, plus ring, so the closing chord is not cut
    // off.
    score.length = a.cursor + ring;
    return score;
}

// A single fourteen-bar pass; every part is laid from the same start and there is one advance at
// the end.
Score composeTension() {
    Score score = scoreOf(0.45f);
    Arranger a(score, 80.0);
    const char* chords = kTensionChords;
    playGroove(a, kHeartbeat, chords, 14);
    a.pad(I::DarkPad, chords, 50, 0.5f);
    a.melody(I::Piano, kTensionMotif, 2, 0.5f, 0.25f);
    // A single high string note, quiet and panned to the left, held from the start under the
    // motif.
    a.note(I::Strings, 81, 0, 24, 0.15f, -0.3f);
    a.drums(I::Tom, "x...............................", 14, 0.5f, 40);
    // Two timpani rolls at offsets 24 and 48, with the same values otherwise.
    a.roll(I::Timpani, 33, 24, 8, 4, 0.1f, 0.5f);
    a.roll(I::Timpani, 33, 48, 8, 4, 0.1f, 0.5f);
    a.advance(14);
    score.length = a.cursor;
    return score;
}

// A single twelve-bar pass; the length is the cursor after advance(12).
Score composeDefeat() {
    Score score = scoreOf(0.5f);
    Arranger a(score, 72.0);
    const char* chords = kDefeatChords;
    playGroove(a, kFuneralMarch, chords, 12);
    a.pad(I::Strings, chords, 50, 0.45f);
    a.arpeggio(I::Piano, chords, "1.5.8.5.3.5.8.5.", 50, 0.3f, -0.25f);
    a.melody(I::Flute, kDefeatLament, 2, 0.65f, 0.1f);
    // A 64-step timpani pattern with a single hit, at its first step.
    a.drums(I::Timpani, "x...............................................................", 12, 0.5f, 38);
    a.advance(12);
    score.length = a.cursor;
    return score;
}

// A four-bar fanfare, then two eight-bar passes of the march; each section opens with a crash.
Score composeVictory() {
    Score score = scoreOf(0.3f);
    Arranger a(score, 120.0);

    a.note(I::Crash, 60, 0, 1, 0.8f);
    a.melody(I::Brass, kVictoryFanfare, 2, 0.9f, 0.0f);
    a.pad(I::Strings, kVictoryFanfareChords, 55, 0.5f);
    a.bass(I::Bass, kVictoryFanfareChords, "1-------5-------", 36, 0.7f);
    a.drums(I::Timpani, "x.......x.......", 4, 0.6f, 36);
    a.drums(I::Snare, "x..ox..ox..ox.xo", 4, 0.45f);
    a.advance(4);

    a.note(I::Crash, 60, 0, 1, 0.8f);
    playGroove(a, kMarch, kVictoryChords, 8);
    a.pad(I::Strings, kVictoryChords, 55, 0.45f);
    a.melody(I::Brass, kVictoryThemeA, 2, 0.8f, 0.0f);
    // The lead doubles the brass, shifted by -12 and at half its volume.
    a.melody(I::Lead, kVictoryThemeA, 2, 0.4f, 0.2f, -12);
    a.advance(8);

    a.note(I::Crash, 60, 0, 1, 0.8f);
    playGroove(a, kMarch, kVictoryChords, 8);
    a.pad(I::Strings, kVictoryChords, 55, 0.5f);
    a.arpeggio(I::Pluck, kVictoryChords, "1358135813581358", 60, 0.35f, -0.3f);
    a.melody(I::Lead, kVictoryThemeB, 2, 0.75f, 0.1f);
    // In this pass the brass is the doubling, shifted by -12 under the lead.
    a.melody(I::Brass, kVictoryThemeB, 2, 0.45f, -0.1f, -12);
    a.advance(8);
    score.length = a.cursor;
    return score;
}
