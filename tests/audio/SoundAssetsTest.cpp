// The generated sound files, decoded the way the game decodes them: the sounds folder holds
// exactly the files of the game's effect and music tables, each lasts as long as its use needs
// and is not silent, music that loops has no gap at its seam and music played once dies away at
// its end; the introduction's music changes where its pictures change; the menu and the
// introduction play at the level of the battle music; the weapons and explosions are told apart
// by ear.

#include "audio/SoundFiles.h"
#include "story/IntroTimeline.h"
#include "support/SoundFixtures.h"

#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

const double kSilentDb = -45.0;    // quieter than this over a stretch is heard as nothing
const double kMaxDcOffset = 0.001; // -60 dB of full scale

struct Decoded {
    std::vector<float> mono;
    int rate = 0;
    double seconds() const { return rate > 0 ? (double)mono.size() / rate : 0.0; }
};

// A staged file as the game decodes it, its two channels averaged; empty when it did not load.
const Decoded& decoded(const std::string& name) {
    static std::map<std::string, Decoded> cache;
    auto found = cache.find(name);
    if (found != cache.end())
        return found->second;
    const DecodedSound& sound = stagedSound(name);
    Decoded& result = cache[name];
    result.mono = sound.mono();
    result.rate = sound.rate;
    return result;
}

// Loudness and spectral tilt of a stretch: brightness is the level of the first difference
// against the level of the signal, which rises with the share of high frequencies.
struct Features {
    double levelDb;
    double brightnessDb;
};

Features featuresOf(const Decoded& sound, double from, double to) {
    const size_t first = (size_t)std::max(1.0, from * sound.rate);
    const size_t last = std::min(sound.mono.size(), (size_t)(to * sound.rate));
    double energy = 1e-12, slope = 1e-12;
    for (size_t i = first; i < last; ++i) {
        const double v = sound.mono[i], d = v - sound.mono[i - 1];
        energy += v * v;
        slope += d * d;
    }
    const double count = (double)std::max<size_t>(1, last - first);
    return {10.0 * std::log10(energy / count), 10.0 * std::log10(slope / energy)};
}

double distance(const Features& a, const Features& b) {
    return std::fabs(a.levelDb - b.levelDb) + std::fabs(a.brightnessDb - b.brightnessDb);
}

double peakOf(const Decoded& sound) {
    float peak = 0.0f;
    for (float v : sound.mono)
        peak = std::max(peak, std::fabs(v));
    return peak;
}

// Zero crossings a second: for a zap, how high it sings.
double crossingsPerSecond(const Decoded& sound) {
    int crossings = 0;
    for (size_t i = 1; i < sound.mono.size(); ++i)
        if ((sound.mono[i - 1] < 0.0f) != (sound.mono[i] < 0.0f))
            ++crossings;
    return crossings / sound.seconds();
}

struct ExpectedSound {
    const char* file;
    double minSeconds, maxSeconds;
};

std::ostream& operator<<(std::ostream& out, const ExpectedSound& e) {
    return out << e.file;
}

// How long each file of the game's tables lasts, as its use needs.
// clang-format off
const ExpectedSound kSounds[] = {
    {"space_whoosh.mp3", 1.2, 1.8},
    {"alarm.mp3", 1.6, 2.4},
    {"missile.mp3", 0.9, 1.5},
    {"sghignazz.mp3", 1.6, 2.4},
    {"laser1.wav", 0.2, 0.4},
    {"laser2.wav", 0.2, 0.4},
    {"laser3.wav", 0.2, 0.4},
    {"laserExplosion.wav", 0.35, 0.7},
    {"missileExplosion.wav", 0.9, 1.5},
    {"noMissiles.wav", 0.05, 0.35},
    {"esplosione.wav", 1.6, 2.5},
    {"esplosioneBoss.wav", 3.2, 5.0},
    {"hullHit.wav", 0.5, 1.2},
    {INTRO_MUSIC_FILE, 125.0, 135.0},
    {MENU_MUSIC_FILE, 45.0, 90.0},
    {BATTLE1_MUSIC_FILE, 60.0, 90.0},
    {BATTLE2_MUSIC_FILE, 60.0, 90.0},
    {BATTLE3_MUSIC_FILE, 60.0, 90.0},
    {CREDITS_MUSIC_FILE, 100.0, 110.0},
    {CHAPTER_MUSIC_FILE, 8.0, 15.0},
    {TENSION_MUSIC_FILE, 30.0, 60.0},
    {DEFEAT_MUSIC_FILE, 30.0, 60.0},
    {VICTORY_MUSIC_FILE, 30.0, 60.0},
};
// clang-format on

std::set<std::string> tableFiles() {
    std::set<std::string> files;
    for (const EffectFile& effect : effectFiles)
        files.insert(effect.file);
    for (const MusicFile& music : musicFiles)
        files.insert(music.file);
    return files;
}

// Nothing staged that the game does not load, nothing it loads missing, and every file of the
// tables has its expected duration here. Hidden files are the build's own bookkeeping.
TEST(SoundTables, TheSoundsFolderHoldsExactlyTheFilesOfTheTables) {
    std::set<std::string> staged;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(THOLM_GAME_DIR) + "/sounds")) {
        const std::string name = entry.path().filename().string();
        if (name[0] != '.')
            staged.insert(name);
    }
    const std::set<std::string> tables = tableFiles();
    EXPECT_EQ(staged, tables);
    EXPECT_EQ(tables.size(), std::size(effectFiles) + std::size(musicFiles)) << "a file listed twice";
    std::set<std::string> expected;
    for (const ExpectedSound& sound : kSounds)
        expected.insert(sound.file);
    EXPECT_EQ(expected, tables);
}

class SoundFile : public testing::TestWithParam<ExpectedSound> {};

TEST_P(SoundFile, DecodesWithItsDurationAndIsHeard) {
    const ExpectedSound& expected = GetParam();
    const Decoded& sound = decoded(expected.file);
    ASSERT_FALSE(sound.mono.empty()) << expected.file << ": " << Mix_GetError();

    EXPECT_GE(sound.seconds(), expected.minSeconds);
    EXPECT_LE(sound.seconds(), expected.maxSeconds);
    EXPECT_GT(featuresOf(sound, 0.0, sound.seconds()).levelDb, kSilentDb);
    EXPECT_GT(peakOf(sound), 0.1);
    EXPECT_LT(peakOf(sound), 0.999) << "clipped";
}

// An offset costs headroom in the mix and clicks where a sound starts and stops.
TEST_P(SoundFile, CarriesNoDcOffset) {
    const DecodedSound& sound = stagedSound(GetParam().file);
    ASSERT_GT(sound.frames(), 0u) << Mix_GetError();
    for (const std::vector<float>* channel : {&sound.left, &sound.right}) {
        double sum = 0.0;
        for (float v : *channel)
            sum += v;
        EXPECT_LT(std::fabs(sum / sound.frames()), kMaxDcOffset)
            << (channel == &sound.left ? "left" : "right");
    }
}

const double kEdgeSeconds = 0.25; // a seam or an ending, as the ear hears it

class LoopingMusic : public testing::TestWithParam<MusicFile> {};

TEST_P(LoopingMusic, HasNoGapAtTheSeam) {
    const Decoded& sound = decoded(GetParam().file);
    ASSERT_FALSE(sound.mono.empty());
    EXPECT_GT(featuresOf(sound, 0.0, kEdgeSeconds).levelDb, kSilentDb) << "silent start";
    EXPECT_GT(featuresOf(sound, sound.seconds() - kEdgeSeconds, sound.seconds()).levelDb, kSilentDb)
        << "silent end";
}

// Played once, a piece is heard to its last sample: it must die away, not stop mid-sound.
class MusicPlayedOnce : public testing::TestWithParam<MusicFile> {};

TEST_P(MusicPlayedOnce, DiesAwayAtItsEnd) {
    const Decoded& sound = decoded(GetParam().file);
    ASSERT_FALSE(sound.mono.empty());
    EXPECT_LT(featuresOf(sound, sound.seconds() - kEdgeSeconds, sound.seconds()).levelDb, kSilentDb);
}

std::vector<MusicFile> musicThat(MusicRepeat repeat) {
    std::vector<MusicFile> found;
    std::copy_if(std::begin(musicFiles), std::end(musicFiles), std::back_inserter(found),
                 [repeat](const MusicFile& music) { return music.repeat == repeat; });
    return found;
}

std::string testNameOf(const char* file) {
    std::string name = file;
    std::replace(name.begin(), name.end(), '.', '_');
    return name;
}

INSTANTIATE_TEST_SUITE_P(Staged, SoundFile, testing::ValuesIn(kSounds),
                         [](const testing::TestParamInfo<ExpectedSound>& info) {
                             return testNameOf(info.param.file);
                         });
INSTANTIATE_TEST_SUITE_P(Staged, LoopingMusic, testing::ValuesIn(musicThat(MUSIC_LOOPED)),
                         [](const testing::TestParamInfo<MusicFile>& info) {
                             return testNameOf(info.param.file);
                         });
INSTANTIATE_TEST_SUITE_P(Staged, MusicPlayedOnce, testing::ValuesIn(musicThat(MUSIC_PLAYED_ONCE)),
                         [](const testing::TestParamInfo<MusicFile>& info) {
                             return testNameOf(info.param.file);
                         });

// Seconds of music where a row of the introduction's timeline shows its picture, and where the
// last picture goes.
double pictureSeconds(int row) {
    return introStages[row].from / 1000.0;
}
const double kLastPictureEnds = pictureSeconds(INTRO_STAGE_COUNT - 1) + INTRO_HOLD_SECONDS;

// Where the introduction shows its next picture, as the game steps through its stages.
std::vector<double> pictureChanges() {
    std::vector<double> changes;
    for (int row = 1; row < INTRO_STAGE_COUNT; ++row)
        changes.push_back(pictureSeconds(row));
    return changes;
}

// The music under the pictures of the timeline's rows `first` to `last`.
struct Stretch {
    double from, to;
};
Stretch underPictures(int first, int last) {
    return {pictureSeconds(first),
            last + 1 < INTRO_STAGE_COUNT ? pictureSeconds(last + 1) : kLastPictureEnds};
}

// The rows of the timeline by what the music plays under them: the calm before the first
// picture, the invaders' attack, the heroic answer, and the last picture.
const int kCalmRow = 0;
const int kAttackRows[] = {2, 4};
const int kHeroicRows[] = {6, 10};
const int kLastRow = INTRO_STAGE_COUNT - 1;

// Music moves within a section too, so a change at a picture counts only when it is well
// above the typical change from one bar-long window to the next inside a section.
TEST(IntroductionMusic, ChangesAtEveryPictureMoreThanWithinASection) {
    const Decoded& intro = decoded(INTRO_MUSIC_FILE);
    ASSERT_FALSE(intro.mono.empty()) << Mix_GetError();
    const double window = 2.0, guard = 0.05, minimumChange = 3.0, marginOverWithin = 3.0;

    const std::vector<double> changes = pictureChanges();
    std::vector<double> sectionBounds = {0.0};
    sectionBounds.insert(sectionBounds.end(), changes.begin(), changes.end());
    sectionBounds.push_back(kLastPictureEnds);
    std::vector<double> withinChanges;
    for (size_t s = 0; s + 1 < sectionBounds.size(); ++s)
        for (double t = sectionBounds[s] + guard; t + 2 * window <= sectionBounds[s + 1] - guard; t += window)
            withinChanges.push_back(
                distance(featuresOf(intro, t, t + window), featuresOf(intro, t + window, t + 2 * window)));
    ASSERT_FALSE(withinChanges.empty());
    std::nth_element(withinChanges.begin(), withinChanges.begin() + withinChanges.size() / 2,
                     withinChanges.end());
    const double typicalWithin = withinChanges[withinChanges.size() / 2];

    for (double change : changes) {
        const Features before = featuresOf(intro, change - guard - window, change - guard);
        const Features after = featuresOf(intro, change + guard, change + guard + window);
        const double across = distance(before, after);
        EXPECT_GT(across, minimumChange) << "at " << change << " s";
        EXPECT_GT(across, marginOverWithin * typicalWithin) << "at " << change << " s";
    }
}

TEST(IntroductionMusic, BuildsFromCalmThroughTheAttackAndEndsQuietlyAfterTheLastPicture) {
    const Decoded& intro = decoded(INTRO_MUSIC_FILE);
    ASSERT_FALSE(intro.mono.empty()) << Mix_GetError();
    const Stretch calmPart = underPictures(kCalmRow, kCalmRow);
    const Stretch attackPart = underPictures(kAttackRows[0], kAttackRows[1]);
    const Stretch heroicPart = underPictures(kHeroicRows[0], kHeroicRows[1]);
    const Stretch endingPart = underPictures(kLastRow, kLastRow);
    const double calm = featuresOf(intro, calmPart.from, calmPart.to).levelDb;
    const double attack = featuresOf(intro, attackPart.from, attackPart.to).levelDb;
    const double heroic = featuresOf(intro, heroicPart.from, heroicPart.to).levelDb;
    const double ending = featuresOf(intro, endingPart.from, endingPart.to).levelDb;
    EXPECT_GT(attack, calm + 6.0);
    EXPECT_GT(heroic, ending + 6.0);
    EXPECT_GT(featuresOf(intro, kLastPictureEnds - 3.0, kLastPictureEnds).levelDb, kSilentDb)
        << "the last picture is held in silence";
}

// All music plays at one volume, so the files compare as they are. A player waits at the menu
// from its first bars; the introduction opens calm, to build, yet neither may sit far under the
// battles the player hears between them.
TEST(MusicLevels, TheMenuAndTheIntroductionPlayAtTheLevelOfTheBattleMusic) {
    const char* const battles[] = {BATTLE1_MUSIC_FILE, BATTLE2_MUSIC_FILE, BATTLE3_MUSIC_FILE};
    double battleDb = 0.0;
    for (const char* battle : battles) {
        const Decoded& sound = decoded(battle);
        ASSERT_FALSE(sound.mono.empty()) << battle;
        battleDb += featuresOf(sound, 0.0, sound.seconds()).levelDb / std::size(battles);
    }
    const Decoded& menu = decoded(MENU_MUSIC_FILE);
    const Decoded& intro = decoded(INTRO_MUSIC_FILE);
    ASSERT_FALSE(menu.mono.empty() || intro.mono.empty());
    // The opening: everything before the attack begins.
    const double menuHeardSeconds = 20.0, introOpeningSeconds = pictureSeconds(kAttackRows[0]);
    const double menuBelowDb = 2.0, introBelowDb = 1.5, openingBelowDb = 4.5;
    EXPECT_GT(featuresOf(menu, 0.0, menuHeardSeconds).levelDb, battleDb - menuBelowDb);
    EXPECT_GT(featuresOf(intro, 0.0, intro.seconds()).levelDb, battleDb - introBelowDb);
    EXPECT_GT(featuresOf(intro, 0.0, introOpeningSeconds).levelDb, battleDb - openingBelowDb);
}

TEST(WeaponSounds, TheThreeLaserClassesSoundDifferent) {
    const char* const lasers[] = {"laser1.wav", "laser2.wav", "laser3.wav"};
    for (int a = 0; a < 3; ++a) {
        for (int b = a + 1; b < 3; ++b) {
            const Decoded& first = decoded(lasers[a]);
            const Decoded& second = decoded(lasers[b]);
            ASSERT_FALSE(first.mono.empty() || second.mono.empty());
            const double pitchRatio = crossingsPerSecond(first) / crossingsPerSecond(second);
            EXPECT_GT(std::fabs(std::log2(pitchRatio)), 0.4)
                << lasers[a] << " and " << lasers[b] << " sing alike";
            EXPECT_GT(std::fabs(first.seconds() - second.seconds()), 0.03)
                << lasers[a] << " and " << lasers[b];
        }
    }
}

TEST(ExplosionSounds, TheBossExplosionIsLongerAndDeeperThanAShips) {
    const Decoded& ship = decoded("esplosione.wav");
    const Decoded& boss = decoded("esplosioneBoss.wav");
    ASSERT_FALSE(ship.mono.empty() || boss.mono.empty());
    EXPECT_GT(boss.seconds(), ship.seconds() + 1.0);
    const double deeperDb = 2.0;
    EXPECT_LT(featuresOf(boss, 0.0, boss.seconds()).brightnessDb,
              featuresOf(ship, 0.0, ship.seconds()).brightnessDb - deeperDb);
}

} // namespace
