// The three explosions, each with its own attack, body and tail: a missile's sharp bright pop
// that fizzles out, a fighter's punchy blast with its hull groaning apart, and the boss's
// mothership drawing in its breath before it goes up in a chain of blasts and a long rumble.
// The boss is the biggest sound in the game: the densest and the loudest where small speakers
// play, above the bass.

#include "EffectParts.h"
#include "Effects.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

// A crack of bright noise at the flash.
struct Crack {
    double highPassHz;
    double decay; // per second
    float level;
};

// A low thump sinking in pitch.
struct Thump {
    double fromHz, toHz;
    double decay; // per second
    float level;
};

// Billowing noise whose low-pass closes as it dies.
struct Roar {
    double fromHz, toHz;
    double decay; // per second
    float level;
};

// One blast: crack, thump and roar swelling in over its attack, pushed into a saturator.
struct Burst {
    double start;   // seconds into the sound
    double seconds; // until silent
    double attack;  // seconds to full strength
    Crack crack;
    Thump thump;
    Roar roar;
    float drive; // how hard the saturator is pushed: denser, so louder for its peak
    float level;
    uint32_t seed;
};

const double kRoarQ = 0.9;
const double kCrackQ = 0.7;
const double kWobbleHz = 6.0; // the roar's slow billowing
const double kEdgeFade = 0.05;

void addBurst(std::vector<float>& out, const Burst& b) {
    Noise noise(b.seed);
    Svf crackFilter, roarFilter;
    crackFilter.set(b.crack.highPassHz, kCrackQ);
    OnePole wobble;
    wobble.setCutoff(kWobbleHz);
    const int first = secondsToFrames(b.start);
    const int count = std::min((int)out.size() - first, secondsToFrames(b.seconds));
    const float normal = 1.0f / std::tanh(b.drive);
    double phase = 0.0;
    for (int i = 0; i < count; ++i) {
        const double t = timeOf(i);
        if (i % 16 == 0)
            roarFilter.set(glide(b.roar.fromHz, b.roar.toHz, t, b.seconds * 0.7), kRoarQ);
        advancePhase(phase, glide(b.thump.fromHz, b.thump.toHz, t, b.seconds * 0.3) / kSampleRate);
        const double crack = crackFilter.highPass(noise.next()) * std::exp(-t * b.crack.decay);
        const double thump = std::sin(kTwoPi * phase) * std::exp(-t * b.thump.decay);
        const double billow = 1.0 + 1.5 * wobble.lowPass(noise.next() * 6.0f);
        const double roar = 2.2 * roarFilter.lowPass(noise.next()) * billow * std::exp(-t * b.roar.decay);
        const double swell = t < b.attack ? t / b.attack : 1.0;
        const double mixed =
            (b.crack.level * crack + b.thump.level * thump + b.roar.level * roar) * swell * swell;
        const double shaped = normal * std::tanh(b.drive * mixed);
        out[first + i] += b.level * (float)shaped * fadeOut(t, b.seconds, kEdgeFade);
    }
}

void addBursts(std::vector<float>& out, const Burst* bursts, int count) {
    for (int k = 0; k < count; ++k)
        addBurst(out, bursts[k]);
}

// Struck metal: a few inharmonic partials ringing down, the casing of a warhead flying apart.
void addRing(std::vector<float>& out, const double (&hz)[3], double decay, float level) {
    for (int i = 0; i < (int)out.size(); ++i) {
        const double t = timeOf(i);
        double s = 0.0;
        for (int k = 0; k < 3; ++k)
            s += std::sin(kTwoPi * hz[k] * t) / (k + 1);
        out[i] += level * (float)(s * std::exp(-t * decay)) * fadeIn(t, 0.001);
    }
}

// A hull tearing apart: a low buzz through a narrow band that sinks, swelling in and out.
void addGroan(std::vector<float>& out, double start, double seconds, float level) {
    Svf band;
    double phase = 0.0;
    const int first = secondsToFrames(start);
    const int count = std::min((int)out.size() - first, secondsToFrames(seconds));
    for (int i = 0; i < count; ++i) {
        const double t = timeOf(i);
        const double pitch = glide(78.0, 52.0, t, seconds) * (1.0 + 0.03 * std::sin(kTwoPi * 3.0 * t));
        if (i % 16 == 0)
            band.set(glide(900.0, 280.0, t, seconds), 6.0);
        advancePhase(phase, pitch / kSampleRate);
        const double swell = std::sin(kPi * t / seconds);
        out[first + i] += level * band.bandPass(sawWave(phase, pitch / kSampleRate)) * (float)(swell * swell);
    }
}

// The breath drawn before the boss's core goes: noise through a band rising fast, and a tone
// rising under it, cut off by the blast.
void addInrush(std::vector<float>& out, double seconds, float level) {
    Noise noise(0x1a5u);
    Svf band;
    double phase = 0.0;
    for (int i = 0; i < secondsToFrames(seconds); ++i) {
        const double t = timeOf(i);
        const double u = t / seconds;
        if (i % 16 == 0)
            band.set(glide(250.0, 3000.0, t, seconds), 2.5);
        advancePhase(phase, glide(70.0, 420.0, t, seconds) / kSampleRate);
        const double s = 2.0 * band.bandPass(noise.next()) + 0.5 * std::sin(kTwoPi * phase);
        out[i] += level * (float)(s * u * u * u);
    }
}

const double kBossInrushSeconds = 0.16; // the core goes up when the breath is drawn in

// Each row: start, length and attack in seconds; crack {high-pass Hz, decay, level}; thump
// {from Hz, to Hz, decay, level}; roar {from Hz, to Hz, decay, level}; drive, level, seed.
// clang-format off
// Instant: a sharp bright pop, short and high.
const Burst kMissileBursts[] = {
    {0.0,  0.8, 0.0005, {1800, 55, 1.3f}, {190, 90, 28, 0.55f}, {5200, 700, 7.0, 0.7f}, 1.6f, 1.0f,  0xb1a57u},
};
// A whump of a few milliseconds, a fighter's punch, then a second blast as the engines go.
const Burst kShipBursts[] = {
    {0.0,  2.0, 0.012,  {900,  30, 0.6f}, {120, 42, 7.0, 1.0f}, {3200, 160, 2.3, 1.0f}, 1.8f, 1.0f,  0xe5e105u},
    {0.28, 1.1, 0.004,  {1200, 40, 0.5f}, {105, 48, 9.0, 0.5f}, {2400, 200, 3.5, 0.8f}, 1.5f, 0.35f, 0x5ec0du},
};
// After the breath drawn in, the core: dense, dark and long; then the chain through the hull.
const Burst kBossBursts[] = {
    {kBossInrushSeconds,
           3.8, 0.003,  {300,  10, 0.4f}, {70,  28, 2.5, 1.0f}, {1400, 150, 0.9, 1.4f}, 2.4f, 1.0f,  0xb057u},
    {0.75, 1.6, 0.01,   {600,  20, 0.6f}, {90,  38, 4.0, 0.6f}, {3500, 250, 2.0, 1.0f}, 2.2f, 0.55f, 0xb055u},
    {1.35, 1.6, 0.01,   {600,  20, 0.6f}, {80,  34, 4.0, 0.6f}, {3000, 220, 2.2, 1.0f}, 2.2f, 0.45f, 0xb056u},
    {2.05, 1.6, 0.02,   {600,  20, 0.4f}, {65,  30, 3.5, 0.7f}, {2200, 180, 2.0, 1.0f}, 2.0f, 0.35f, 0xb058u},
};
// clang-format on

} // namespace

Sound makeMissileExplosion() {
    const double seconds = 1.2;
    const double casing[3] = {1280.0, 1910.0, 2690.0};
    std::vector<float> out = silence(seconds);
    addBursts(out, kMissileBursts, (int)std::size(kMissileBursts));
    addRing(out, casing, 11.0, 0.12f);
    addCrackle(out, 0.03, 1.1, 1600.0, 0.7f, 0xdeb815u, 5000.0);
    return mono(out);
}

Sound makeShipExplosion() {
    const double seconds = 2.0;
    std::vector<float> out = silence(seconds);
    addBursts(out, kShipBursts, (int)std::size(kShipBursts));
    addGroan(out, 0.35, 1.5, 0.35f);
    addCrackle(out, 0.12, 1.7, 420.0, 0.5f, 0xdeb12u);
    return mono(out);
}

Sound makeBossExplosion() {
    const double seconds = 4.0;
    std::vector<float> out = silence(seconds);
    addInrush(out, kBossInrushSeconds, 0.45f);
    addBursts(out, kBossBursts, (int)std::size(kBossBursts));
    addCrackle(out, kBossInrushSeconds + 0.1, 3.5, 380.0, 0.35f, 0xdeb13u, 2500.0);
    return mono(out);
}
