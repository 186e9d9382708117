// The sound of a battle, measured on the generated files as the game decodes them and at the
// volumes it plays them: the mix keeps its headroom up to the limiter, the explosions are heard
// over the music and each has its own character, a hit on the player's hull is heard as such,
// the boss explosion is the biggest sound in the game, and the battle music leaves room for its
// melody and spreads across the stereo field.
#include "audio/MixLevels.h"
#include "audio/SoundFiles.h"
#include "support/SoundFixtures.h"

#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

const char* const kBattleMusic[] = {"battle1.mp3", "battle2.mp3", "battle3.mp3"};
const char* const kShipExplosion = "esplosione.wav";
const char* const kBossExplosion = "esplosioneBoss.wav";
const char* const kMissileExplosion = "missileExplosion.wav";
const char* const kExplosions[] = {kShipExplosion, kBossExplosion, kMissileExplosion};
const char* const kLasers[] = {"laser1.wav", "laser2.wav", "laser3.wav"};
const char* const kHullHit = "hullHit.wav";
// What the player hears when a shot of the player's lands on an enemy.
const char* const kPlayersHits[] = {"laserExplosion.wav", kMissileExplosion};

// Below this small speakers play next to nothing; above it the ear judges loudness.
const double kSpeakerLowHz = 150.0;
const double kMomentSeconds = 0.4; // the span over which the ear sums a sound's loudness
const double kPassageSeconds = 3.0;

double decibels(double power) {
    return 10.0 * std::log10(power + 1e-20);
}

double amplitudeDb(double gain) {
    return 20.0 * std::log10(gain);
}

// A second-order section of the RBJ cookbook; two of them make a fourth-order Butterworth split.
struct Biquad {
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0, z1 = 0, z2 = 0;

    Biquad(bool highPass, double hz, double q, int rate) {
        const double w = 2.0 * M_PI * hz / rate, cosine = std::cos(w), alpha = std::sin(w) / (2.0 * q);
        const double a0 = 1.0 + alpha;
        if (highPass) {
            b0 = b2 = (1.0 + cosine) / 2.0 / a0;
            b1 = -(1.0 + cosine) / a0;
        } else {
            b0 = b2 = (1.0 - cosine) / 2.0 / a0;
            b1 = (1.0 - cosine) / a0;
        }
        a1 = -2.0 * cosine / a0;
        a2 = (1.0 - alpha) / a0;
    }
    double run(double x) {
        const double y = b0 * x + z1;
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }
};

const double kButterworthQs[] = {0.5411961, 1.3065630};

std::vector<float> filtered(const std::vector<float>& samples, bool highPass, double hz, int rate) {
    Biquad first(highPass, hz, kButterworthQs[0], rate), second(highPass, hz, kButterworthQs[1], rate);
    std::vector<float> out(samples.size());
    for (size_t i = 0; i < samples.size(); ++i)
        out[i] = static_cast<float>(second.run(first.run(samples[i])));
    return out;
}

double meanPower(const std::vector<float>& samples, size_t from = 0, size_t to = SIZE_MAX) {
    to = std::min(to, samples.size());
    double sum = 0.0;
    for (size_t i = from; i < to; ++i)
        sum += static_cast<double>(samples[i]) * samples[i];
    return to > from ? sum / (to - from) : 0.0;
}

// The loudest stretch of the given length, as mean power in dB; a sound shorter than the
// stretch counts as the stretch with silence after it.
double loudestStretchDb(const std::vector<float>& samples, int rate, double seconds) {
    const size_t length = static_cast<size_t>(seconds * rate), step = rate / 100;
    double loudest = 0.0;
    for (size_t from = 0; from < samples.size(); from += step) {
        const size_t to = std::min(samples.size(), from + length);
        loudest = std::max(loudest, meanPower(samples, from, to) * (to - from) / length);
    }
    return decibels(loudest);
}

// Loudness where small speakers play: the loudest moment above the speakers' low end, in dB
// of full scale, at the volume the game plays the sound.
double momentaryLoudness(const DecodedSound& sound, float volume) {
    const std::vector<float> upper = filtered(sound.mono(), true, kSpeakerLowHz, sound.rate);
    return loudestStretchDb(upper, sound.rate, kMomentSeconds) + amplitudeDb(volume);
}

struct Peaks {
    double positive = 0.0, negative = 0.0;
};

Peaks peaksOf(const DecodedSound& sound) {
    Peaks peaks;
    for (const std::vector<float>* channel : {&sound.left, &sound.right}) {
        for (float v : *channel) {
            peaks.positive = std::max(peaks.positive, static_cast<double>(v));
            peaks.negative = std::max(peaks.negative, static_cast<double>(-v));
        }
    }
    return peaks;
}

const DecodedSound& loaded(const char* name) {
    const DecodedSound& sound = stagedSound(name);
    EXPECT_GT(sound.frames(), 0u) << name << ": " << Mix_GetError();
    return sound;
}

const int kLoudMomentSounds = 4;

// Explosions may go off together, or with any delay: fighters hit in the same frame, a fighter
// and the boss, the player's hull struck by the missile that explodes on it. The boss explosion
// plays once a mission, so never twice.
const char* const kLoudMoments[][kLoudMomentSounds] = {
    {kShipExplosion, kShipExplosion, kShipExplosion, kMissileExplosion},
    {kBossExplosion, kShipExplosion, kMissileExplosion, kHullHit},
    {kShipExplosion, kShipExplosion, kMissileExplosion, kHullHit},
    {kMissileExplosion, kMissileExplosion, kMissileExplosion, kHullHit},
};

// SDL_mixer adds the sounds up in 16 bits and clips the sum before the limiter sees it, so the
// sum itself must stay under full scale. Over every offset between the sounds, the loudest
// sample is the sum of their highest peaks of one sign: the offset that lines those peaks up is
// one the battle can play. The music's highest peak lies in its loudest passage.
TEST(BattleMix, FourExplosionsOverTheLoudestMusicReachTheLimiterUnclipped) {
    const double fullScale = 1.0;
    for (const char* music : kBattleMusic) {
        const Peaks musicPeaks = peaksOf(loaded(music));
        for (const auto& moment : kLoudMoments) {
            double positive = MUSIC_VOLUME * musicPeaks.positive,
                   negative = MUSIC_VOLUME * musicPeaks.negative;
            for (const char* effect : moment) {
                const Peaks peaks = peaksOf(loaded(effect));
                positive += EFFECT_VOLUME * peaks.positive;
                negative += EFFECT_VOLUME * peaks.negative;
            }
            EXPECT_LT(std::max(positive, negative), fullScale)
                << moment[0] << ", " << moment[1] << ", " << moment[2] << " and " << moment[3] << " over "
                << music;
        }
    }
}

// The headroom is not bought by burying the battle: every explosion, a hit on the hull and every
// laser still stand out over the loudest passage of the music.
TEST(BattleMix, ExplosionsHullHitsAndLasersStandOutOverTheMusic) {
    const double explosionOverMusicDb = 6.0, laserOverMusicDb = 3.0;
    for (const char* music : kBattleMusic) {
        const DecodedSound& sound = loaded(music);
        const std::vector<float> upper = filtered(sound.mono(), true, kSpeakerLowHz, sound.rate);
        const double musicDb =
            loudestStretchDb(upper, sound.rate, kPassageSeconds) + amplitudeDb(MUSIC_VOLUME);
        for (const char* explosion : kExplosions)
            EXPECT_GT(momentaryLoudness(loaded(explosion), EFFECT_VOLUME), musicDb + explosionOverMusicDb)
                << explosion << " over " << music;
        EXPECT_GT(momentaryLoudness(loaded(kHullHit), EFFECT_VOLUME), musicDb + explosionOverMusicDb)
            << kHullHit << " over " << music;
        for (const char* laser : kLasers)
            EXPECT_GT(momentaryLoudness(loaded(laser), EFFECT_VOLUME), musicDb + laserOverMusicDb)
                << laser << " over " << music;
    }
}

// All effects play at one volume, so the files compare as they are.
TEST(ExplosionSounds, TheBossExplosionIsTheBiggestSoundInTheGame) {
    const double marginDb = 2.0;
    const double boss = momentaryLoudness(loaded(kBossExplosion), EFFECT_VOLUME);
    for (const EffectFile& effect : effectFiles) {
        if (effect.file == std::string(kBossExplosion))
            continue;
        EXPECT_GT(boss, momentaryLoudness(loaded(effect.file), EFFECT_VOLUME) + marginDb) << effect.file;
    }
    // And in all it carries far more where speakers play than a fighter's explosion does.
    const DecodedSound& ship = loaded(kShipExplosion);
    const DecodedSound& bossSound = loaded(kBossExplosion);
    const auto energyAbove = [](const DecodedSound& sound) {
        const std::vector<float> upper = filtered(sound.mono(), true, kSpeakerLowHz, sound.rate);
        return decibels(meanPower(upper) * upper.size());
    };
    const double moreEnergyDb = 3.0;
    EXPECT_GT(energyAbove(bossSound), energyAbove(ship) + moreEnergyDb);
}

// Attack: from the first sound until the envelope comes within 3 dB of its top. Body: the
// share above 1 kHz over the 300 ms after that. Tail: from there until the envelope has
// fallen for good 30 dB below its top.
struct Character {
    double attackSeconds;
    double bodyBrightnessDb;
    double tailSeconds;
};

const double kEnvelopeFrameSeconds = 0.002;
const double kBodySeconds = 0.3;
const double kBrightHz = 1000.0;

Character characterOf(const DecodedSound& sound) {
    const std::vector<float> mono = sound.mono();
    const size_t frame = static_cast<size_t>(kEnvelopeFrameSeconds * sound.rate);
    std::vector<double> envelope;
    for (size_t from = 0; from + frame <= mono.size(); from += frame)
        envelope.push_back(decibels(meanPower(mono, from, from + frame)));
    const double top = *std::max_element(envelope.begin(), envelope.end());
    const double onsetBelowTopDb = 40.0, riseBelowTopDb = 3.0, tailBelowTopDb = 30.0;
    size_t onset = 0;
    while (envelope[onset] < top - onsetBelowTopDb)
        ++onset;
    size_t risen = onset;
    while (envelope[risen] < top - riseBelowTopDb)
        ++risen;
    size_t tailEnd = risen;
    for (size_t i = risen; i < envelope.size(); ++i) {
        if (envelope[i] >= top - tailBelowTopDb)
            tailEnd = i;
    }
    const double frameSeconds = static_cast<double>(frame) / sound.rate;
    const size_t bodyFrom = risen * frame, bodyTo = bodyFrom + static_cast<size_t>(kBodySeconds * sound.rate);
    const std::vector<float> bright = filtered(mono, true, kBrightHz, sound.rate);
    const double brightness =
        decibels(meanPower(bright, bodyFrom, bodyTo)) - decibels(meanPower(mono, bodyFrom, bodyTo));
    return {(risen - onset) * frameSeconds, brightness, (tailEnd - risen) * frameSeconds};
}

TEST(ExplosionSounds, EachHasItsOwnAttackBodyAndTail) {
    const double attackApartSeconds = 0.006, bodyApartDb = 2.0, tailRatio = 1.3;
    for (const char* explosion : kExplosions)
        ASSERT_GT(loaded(explosion).frames(), 0u);
    for (int a = 0; a < 3; ++a) {
        for (int b = a + 1; b < 3; ++b) {
            SCOPED_TRACE(testing::Message() << kExplosions[a] << " and " << kExplosions[b]);
            const Character first = characterOf(loaded(kExplosions[a]));
            const Character second = characterOf(loaded(kExplosions[b]));
            EXPECT_GT(std::fabs(first.attackSeconds - second.attackSeconds), attackApartSeconds);
            EXPECT_GT(std::fabs(first.bodyBrightnessDb - second.bodyBrightnessDb), bodyApartDb);
            const double longer = std::max(first.tailSeconds, second.tailSeconds);
            const double shorter = std::min(first.tailSeconds, second.tailSeconds);
            EXPECT_GT(longer, tailRatio * shorter);
        }
    }
}

// Being hit has to show: the player's own hull struck sounds unlike the player's shots landing
// on an enemy, darker in its body and ringing on for longer or shorter.
TEST(HullHitSound, IsToldApartFromThePlayersHitsOnEnemies) {
    const double bodyApartDb = 3.0, tailRatio = 1.3;
    const Character hull = characterOf(loaded(kHullHit));
    for (const char* hit : kPlayersHits) {
        SCOPED_TRACE(hit);
        const Character other = characterOf(loaded(hit));
        EXPECT_LT(hull.bodyBrightnessDb, other.bodyBrightnessDb - bodyApartDb);
        const double longer = std::max(hull.tailSeconds, other.tailSeconds);
        const double shorter = std::min(hull.tailSeconds, other.tailSeconds);
        EXPECT_GT(longer, tailRatio * shorter);
    }
}

class BattleMusic : public testing::TestWithParam<const char*> {};

// Most of the energy lay below what small speakers play, burying the melody under the bass,
// and the two channels were nearly the same.
TEST_P(BattleMusic, LeavesRoomForItsMelodyAndIsWide) {
    const DecodedSound& sound = loaded(GetParam());
    ASSERT_GT(sound.frames(), 0u);
    const std::vector<float> mono = sound.mono();
    const double total = meanPower(mono);
    const double lowShare = meanPower(filtered(mono, false, kSpeakerLowHz, sound.rate)) / total;
    const double melodyLowHz = 500.0, melodyHighHz = 3000.0;
    const std::vector<float> melodyBand =
        filtered(filtered(mono, true, melodyLowHz, sound.rate), false, melodyHighHz, sound.rate);
    const double melodyShare = meanPower(melodyBand) / total;
    std::vector<float> side(sound.frames());
    for (size_t i = 0; i < side.size(); ++i)
        side[i] = 0.5f * (sound.left[i] - sound.right[i]);
    const double widthDb = decibels(meanPower(side)) - decibels(total);

    const double maxLowShare = 0.5, minMelodyShare = 0.2, minWidthDb = -16.0;
    EXPECT_LT(lowShare, maxLowShare);
    EXPECT_GT(melodyShare, minMelodyShare);
    EXPECT_GT(widthDb, minWidthDb);
}

INSTANTIATE_TEST_SUITE_P(Staged, BattleMusic, testing::ValuesIn(kBattleMusic),
                         [](const testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param).substr(0, std::string(info.param).find('.'));
                         });

} // namespace
