/*
 * Synthesizes each sound effect sample by sample into a buffer of fixed length at the audio rate.
 * Every effect is mono except the whoosh, which fills its own left and right channels. Each effect
 * advances phase accumulators with advancePhase and shapes them with glide, exponential decays and
 * the fades from Dsp.h. Noise and oscillators pass through Svf or OnePole filters, and the filters
 * that sweep have their coefficients reset only every 16 samples. Every noise generator has a
 * fixed seed, so each effect comes out the same on every run.
 */
#include "Effects.h"

#include "EffectParts.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

// A saw through three vowel formants: the voice of the sneering commander.
struct VocalTract {
    // Three band-passes in parallel, one per formant, all fed the same source.
    Svf formants[3];
    Noise noise{0x51f15e1du};
    double phase = 0.0;

    // Higher formants get narrower bands (Q 6, 9, 12). Changing vowel only retunes the filters;
    // their state and the phase carry over.
    void setVowel(const double (&hz)[3]) {
        static const double kQ[3] = {6.0, 9.0, 12.0};
        for (int k = 0; k < 3; ++k)
            formants[k].set(hz[k], kQ[k]);
    }
    // `voiced` scales the saw and `breath` the noise; the sum is band-passed and mixed with
    // weights 1, 0.55 and 0.25.
    float run(double pitchHz, float voiced, float breath) {
        static const float kFormantGain[3] = {1.0f, 0.55f, 0.25f};
        // The phase advances before the saw reads it, and polyBlep is given the same increment.
        advancePhase(phase, pitchHz / kSampleRate);
        const float source = voiced * sawWave(phase, pitchHz / kSampleRate) + breath * noise.next();
        float out = 0.0f;
        for (int k = 0; k < 3; ++k)
            out += kFormantGain[k] * formants[k].bandPass(source);
        return out;
    }
};

struct Syllable {
    // Start and length are in seconds; pitchHz is where the syllable starts before it falls.
    double start, seconds, pitchHz;
};

} // namespace

// A stereo fly-by: band-passed noise and a filtered 95 Hz saw, both loudest at 0.6 s, shifted in
// pitch and panned by where the ship is.
Sound makeSpaceWhoosh() {
    const double seconds = 1.5;
    const double closest = 0.6; // the ship is nearest here, then goes away to the right
    const double nearness = 0.22;
    Noise noise(0x0babe5u);
    Svf band;
    OnePole hum;
    hum.setCutoff(700.0);
    std::vector<float> left = silence(seconds), right = silence(seconds);
    double phase = 0.0;
    for (size_t i = 0; i < left.size(); ++i) {
        const double t = timeOf((int)i);
        // Time from the nearest point in units of 0.22 s: x ≈ -2.73 at the start and ≈ 4.09 at the
        // end.
        const double x = (t - closest) / nearness;
        // A bell in x: 1 at the nearest point and 0.5 at x = ±1, that is at 0.38 s and 0.82 s.
        const double loudness = 1.0 / (1.0 + x * x);
        // The pitch ratio runs from near 1.3 well before the nearest point, through 1 at it, to
        // near 0.7 well after.
        const double doppler = 1.0 - 0.3 * std::tanh(x); // higher coming in, lower going away
        if (i % 16 == 0)
            band.set((500.0 + 3500.0 * loudness) * doppler, 1.2);
        advancePhase(phase, 95.0 * doppler / kSampleRate);
        const double air = band.bandPass(noise.next()) * 2.5;
        const double engine = 0.35 * hum.lowPass(sawWave(phase, 95.0 * doppler / kSampleRate));
        const double s = (air + engine) * loudness * fadeOut(t, seconds, 0.3);
        // atan maps x into ±1, scaled to ±0.9, so the sound never sits fully in one channel.
        const double pan = std::atan(x) / (kPi / 2.0) * 0.9;
        // Equal-power pan: cos² + sin² = 1 keeps the total power at s². At x = 0 the angle is π/4
        // and each channel gets s·0.707; positive x favours the right.
        const double angle = (pan + 1.0) * kPi / 4.0;
        left[i] = (float)(s * std::cos(angle));
        right[i] = (float)(s * std::sin(angle));
    }
    return Sound{left, right};
}

Sound makeAlarm() {
    // Three whoops of a ship's klaxon, each a rising horn tone and a breath of silence.
    const int cycles = 3;
    // Three cycles of 2/3 s fill 2 s; each holds a 0.5 s whoop and about 0.17 s of silence.
    const double cycle = 2.0 / cycles;
    const double whoop = 0.5;
    std::vector<float> out = silence(cycles * cycle);
    Svf horn;
    horn.set(1400.0, 1.2);
    double phase = 0.0;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = timeOf((int)i);
        // Samples past the whoop keep the buffer's zeros. Phase and horn filter skip them, so each
        // whoop resumes from the state the last one left.
        const double inCycle = std::fmod(t, cycle);
        if (inCycle >= whoop)
            continue;
        // Exponential rise from 380 Hz to 920 Hz, e.g. about 591 Hz at 0.25 s.
        const double pitch = glide(380.0, 920.0, inCycle, whoop);
        const double increment = pitch / kSampleRate;
        advancePhase(phase, increment);
        const double raw = 0.6 * pulseWave(phase, increment, 0.5) + 0.6 * sawWave(phase, increment);
        const double level = fadeIn(inCycle, 0.01) * fadeOut(inCycle, whoop, 0.03);
        // tanh bounds the band-passed horn plus a little raw tone to ±1 before the envelope.
        out[i] = (float)(std::tanh(2.0 * horn.bandPass((float)raw) + 0.4 * raw) * level);
    }
    return mono(out);
}

// A rocket launch: an ignition burst and thump, then a band-passed rush that falls in pitch and
// flutters, with a faint falling whistle.
Sound makeMissileLaunch() {
    const double seconds = 1.2;
    std::vector<float> out = silence(seconds);
    Noise noise(0x3a11e5u);
    Svf trail;
    OnePole flutter;
    flutter.setCutoff(30.0);
    double thumpPhase = 0.0, whistlePhase = 0.0;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = timeOf((int)i);
        if (i % 16 == 0)
            trail.set(glide(2600.0, 650.0, t, seconds), 1.1);
        // The thump falls from 90 Hz to 40 Hz in 0.15 s, then holds at 40 Hz while it decays.
        advancePhase(thumpPhase, glide(90.0, 40.0, t, 0.15) / kSampleRate);
        advancePhase(whistlePhase, glide(1900.0, 900.0, t, seconds) / kSampleRate);
        // e^-35t leaves the noise at about 3% by 0.1 s; the thump lasts longer, at e^-14t.
        const double ignition = 0.9 * noise.next() * std::exp(-t * 35.0) +
                                0.8 * std::sin(kTwoPi * thumpPhase) * std::exp(-t * 14.0);
        // Noise low-passed at 30 Hz gives a slowly wandering gain around 1 for the rush.
        const double roar = 1.0 + 2.0 * flutter.lowPass(noise.next() * 4.0f);
        const double rush = 2.2 * trail.bandPass(noise.next()) * roar * fadeIn(t, 0.04) * std::exp(-t * 1.8);
        const double whistle = 0.08 * std::sin(kTwoPi * whistlePhase) * fadeIn(t, 0.1) * std::exp(-t * 2.5);
        out[i] = (float)((ignition + rush + whistle) * fadeOut(t, seconds, 0.15));
    }
    return mono(out);
}

// Six falling syllables on the open vowel, then from 1.3 s a tail on the closed vowel over a saw
// an octave lower.
Sound makeSneer() {
    // "Mwa-ha-ha-ha-ha", each syllable lower, then a low hum of satisfaction.
    static const Syllable kLaugh[] = {
        {0.00, 0.26, 185.0}, {0.30, 0.17, 176.0}, {0.50, 0.16, 160.0},
        {0.69, 0.15, 146.0}, {0.87, 0.15, 132.0}, {1.05, 0.16, 118.0},
    };
    static const double kVowelA[3] = {740.0, 1150.0, 2500.0};
    static const double kVowelM[3] = {280.0, 900.0, 2200.0};
    const double aspiration = 0.035;
    const double tailStart = 1.3, seconds = 2.0;

    std::vector<float> out = silence(seconds);
    VocalTract voice;
    voice.setVowel(kVowelA);
    // One VocalTract carries its filter state and phase from syllable to syllable. The syllables
    // do not overlap: each ends before the next starts, and the last ends at 1.21 s, before the
    // tail.
    for (const Syllable& s : kLaugh) {
        const int first = secondsToFrames(s.start);
        for (int i = 0; i < secondsToFrames(s.seconds); ++i) {
            const double t = timeOf(i);
            // Pitch falls linearly by 12% over the syllable, e.g. 185 Hz ends near 163 Hz.
            const double pitch = s.pitchHz * (1.0 - 0.12 * t / s.seconds);
            // The first 35 ms is breath alone; then the voice comes in at full strength and decays
            // as e^-6 per second.
            const float breath = t < aspiration ? 0.8f : 0.08f;
            const float voiced = t < aspiration ? 0.0f : (float)std::exp(-(t - aspiration) * 6.0);
            out[first + i] +=
                voice.run(pitch, voiced, breath) * fadeIn(t, 0.01) * fadeOut(t, s.seconds, 0.03);
        }
    }

    // The menacing tail: a closed-mouth growl sinking under a dark drone.
    voice.setVowel(kVowelM);
    OnePole drone;
    drone.setCutoff(300.0);
    double dronePhase = 0.0;
    // The tail runs from 1.3 s to the end of the buffer, with t restarting at zero.
    for (int i = secondsToFrames(tailStart); i < (int)out.size(); ++i) {
        const double t = timeOf(i) - tailStart;
        const double length = seconds - tailStart;
        const double pitch = glide(82.0, 64.0, t, length);
        // A half sine over the 0.7 s tail, peaking at 0.35 s, with a 0.1 s fade at the end.
        const double swell = std::sin(kPi * std::min(1.0, t / length)) * fadeOut(t, length, 0.1);
        // The drone runs at half the growl's pitch, an octave below it.
        advancePhase(dronePhase, pitch * 0.5 / kSampleRate);
        const double growl = 1.6 * voice.run(pitch, 1.0f, 0.05f);
        const double sub = 0.5 * drone.lowPass(sawWave(dronePhase, pitch * 0.5 / kSampleRate));
        out[i] += (float)((growl + sub) * swell);
    }
    return mono(out);
}

Sound makeLaserLight() {
    // The light gun's bright zap: a square diving fast from a high whistle.
    const double seconds = 0.22;
    std::vector<float> out = silence(seconds);
    OnePole soften;
    soften.setCutoff(7000.0);
    double phase = 0.0;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = timeOf((int)i);
        // Pitch glides from 3200 Hz to 900 Hz over the whole sound; the increment is recomputed
        // every sample.
        const double increment = glide(3200.0, 900.0, t, seconds) / kSampleRate;
        advancePhase(phase, increment);
        // e^-10t leaves about 11% at the 0.22 s end.
        const double s = pulseWave(phase, increment, 0.5) * std::exp(-t * 10.0);
        out[i] = soften.lowPass((float)s) * fadeIn(t, 0.002) * fadeOut(t, seconds, 0.02);
    }
    return mono(out);
}

Sound makeLaserTwin() {
    // Two saws a fifth apart, wobbling as they fall, their filter closing: a beam that buzzes.
    const double seconds = 0.32;
    std::vector<float> out = silence(seconds);
    Svf tone;
    double low = 0.0, high = 0.0;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = timeOf((int)i);
        // A 38 Hz vibrato of ±6% on the pitch of both saws.
        const double wobble = 1.0 + 0.06 * std::sin(kTwoPi * 38.0 * t);
        const double pitch = glide(1150.0, 190.0, t, seconds) * wobble;
        if (i % 16 == 0)
            tone.set(glide(3500.0, 500.0, t, seconds), 2.0);
        advancePhase(low, pitch / kSampleRate);
        // The second saw runs at 1.5 times the pitch, a fifth above.
        advancePhase(high, 1.5 * pitch / kSampleRate);
        const float s =
            0.5f * sawWave(low, pitch / kSampleRate) + 0.4f * sawWave(high, 1.5 * pitch / kSampleRate);
        out[i] = tone.lowPass(s) * (float)std::exp(-t * 7.0) * fadeIn(t, 0.003) * fadeOut(t, seconds, 0.03);
    }
    return mono(out);
}

Sound makeLaserHeavy() {
    // A plasma bolt: a hiss at the muzzle, then a low growling pulse sinking into the sub.
    const double seconds = 0.38;
    std::vector<float> out = silence(seconds);
    Noise noise(0x91a5e3u);
    OnePole body;
    body.setCutoff(2500.0);
    double phase = 0.0, sub = 0.0;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = timeOf((int)i);
        // Pitch sinks from 640 Hz to 70 Hz; the sub sine runs at half of it.
        const double pitch = glide(640.0, 70.0, t, seconds);
        advancePhase(phase, pitch / kSampleRate);
        advancePhase(sub, 0.5 * pitch / kSampleRate);
        // A quarter-wide pulse sits half a step below zero on average; lift it back to centre.
        const double pulse = pulseWave(phase, pitch / kSampleRate, 0.25) + 0.5;
        // A 90 Hz tremolo swings the growl between 0.2 and 1.0.
        const double growl = pulse * (0.6 + 0.4 * std::sin(kTwoPi * 90.0 * t));
        const double hiss = noise.next() * std::exp(-t * 45.0);
        // The sub sine is added after the low-pass, so it is left unfiltered.
        const double s = body.lowPass((float)(0.7 * growl + 0.6 * hiss)) + 0.5 * std::sin(kTwoPi * sub);
        out[i] = (float)(s * std::exp(-t * 5.0)) * fadeIn(t, 0.002) * fadeOut(t, seconds, 0.04);
    }
    return mono(out);
}

// A shot landing: a short falling thud and band-passed fizz, with crackle over the whole half
// second.
Sound makeLaserImpact() {
    const double seconds = 0.5;
    std::vector<float> out = silence(seconds);
    Noise noise(0x1e5e4u);
    Svf sizzle;
    sizzle.set(3000.0, 1.5);
    double phase = 0.0;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = timeOf((int)i);
        advancePhase(phase, glide(160.0, 70.0, t, 0.1) / kSampleRate);
        const double thud = 0.7 * std::sin(kTwoPi * phase) * std::exp(-t * 25.0);
        const double fizz = 1.2 * sizzle.bandPass(noise.next()) * std::exp(-t * 9.0);
        out[i] = (float)((thud + fizz) * fadeIn(t, 0.001) * fadeOut(t, seconds, 0.05));
    }
    // Crackle starts at zero and spans the whole sound, thinning from 900 clicks per second, at
    // the default tone.
    addCrackle(out, 0.0, seconds, 900.0, 0.9f, 0xc4ac1eu);
    return mono(out);
}

Sound makeEmptyMagazine() {
    // The dry click of an empty rack, then a short falling "no" blip of two square tones.
    struct Blip {
        double start, end, hz;
    };
    // 880 Hz from 30 to 90 ms, then 587 Hz from 110 to 190 ms, both inside the 0.2 s buffer.
    static const Blip kBlips[] = {{0.03, 0.09, 880.0}, {0.11, 0.19, 587.0}};
    const double seconds = 0.2;
    std::vector<float> out = silence(seconds);
    Noise noise(0xc11cu);
    OnePole click;
    click.setCutoff(2500.0);
    // The click is written over every sample first; e^-600t has fallen to about 0.25% by 10 ms,
    // and the blips are added on top.
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = 1.5f * click.highPass(noise.next()) * (float)std::exp(-timeOf((int)i) * 600.0);
    for (const Blip& blip : kBlips) {
        const double increment = blip.hz / kSampleRate;
        // The phase restarts for each blip, so each begins at the same point of its square.
        double phase = 0.0;
        for (int i = secondsToFrames(blip.start); i < secondsToFrames(blip.end); ++i) {
            const double t = timeOf(i);
            advancePhase(phase, increment);
            // fadeIn takes time since the blip started, while fadeOut takes absolute time against
            // the blip's end.
            out[i] += 0.35f * pulseWave(phase, increment, 0.5) * fadeIn(t - blip.start, 0.004) *
                      fadeOut(t, blip.end, 0.01);
        }
    }
    return mono(out);
}

namespace {

// A struck plate rings at inharmonic ratios, each partial dying at its own rate; each is doubled
// a little out of tune, so the two beat like a hull that shudders.
struct Partial {
    // A multiple of the plate's base frequency.
    double ratio;
    float level;
    double decay; // per second
};

// Seven partials, each higher one quieter and faster to die.
const Partial kHullPartials[] = {
    {1.00, 1.0f, 5.5},  {1.59, 0.7f, 7.0},  {2.14, 0.5f, 9.0},   {2.30, 0.4f, 10.0},
    {2.65, 0.3f, 12.0}, {3.16, 0.2f, 14.0}, {3.50, 0.15f, 16.0},
};
// The twin of each partial runs this many Hz higher, so the pair beats 1.7 times a second.
const double kHullBeatHz = 1.7;

} // namespace

Sound makeHullHit() {
    // The player's own ship struck: a dull crunch and a low thud through the frame, then the
    // hull plating ringing and sagging in pitch. Darker and longer than the bright fizz of a
    // shot landing on someone else.
    const double seconds = 0.9;
    const double plateHz = 185.0;
    std::vector<float> out = silence(seconds);
    Noise noise(0x4e11u);
    OnePole crunch;
    crunch.setCutoff(1800.0);
    double thudPhase = 0.0;
    // Two phases per partial, zero-started; sizing from the table keeps them matched to it.
    double phases[std::size(kHullPartials)][2] = {};
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = timeOf((int)i);
        // The whole plate sags by 6% over the 0.9 s.
        const double sag = glide(1.0, 0.94, t, seconds);
        double ring = 0.0;
        for (size_t k = 0; k < std::size(kHullPartials); ++k) {
            const Partial& p = kHullPartials[k];
            const double hz = plateHz * p.ratio * sag;
            advancePhase(phases[k][0], hz / kSampleRate);
            advancePhase(phases[k][1], (hz + kHullBeatHz) / kSampleRate);
            // Each pair is averaged and read from the sine table, which serves 14 oscillators
            // every sample.
            ring += p.level * (sineOf(phases[k][0]) + sineOf(phases[k][1])) * 0.5 * std::exp(-t * p.decay);
        }
        advancePhase(thudPhase, glide(120.0, 48.0, t, 0.12) / kSampleRate);
        const double thud = std::sin(kTwoPi * thudPhase) * std::exp(-t * 16.0);
        const double hit = crunch.lowPass(noise.next()) * std::exp(-t * 70.0);
        // Only the ring gets the 4 ms fade-in; the thud and crunch start at full strength.
        const double s = 0.55 * ring * fadeIn(t, 0.004) + 0.9 * thud + 1.6 * hit;
        // tanh keeps the mix within ±1 before the edge fades.
        out[i] = (float)(std::tanh(1.4 * s) * fadeIn(t, 0.001) * fadeOut(t, seconds, 0.08));
    }
    return mono(out);
}
