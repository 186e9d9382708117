/*
 * Turns each Note into stereo samples added into a Mix. renderNote looks up the note's Voice in
 * kVoices by the Instrument's enum value and calls that voice's renderer with its Patch and reverb
 * send. Pitched instruments share renderTone: a bank of detuned oscillators shaped by an
 * attack/decay/release envelope, delayed vibrato, optional FM and an optional swept low-pass, with
 * the slow controls recomputed every kControlPeriod frames. Percussion renderers read only the
 * Patch's gain and build each hit in a renderHit lambda from decays, noise and filters. Every
 * renderer seeds its noise from the note's start and pitch, so the same score always renders the
 * same samples.
 */
#include "Instruments.h"

#include <algorithm>
#include <cmath>

namespace {

// Envelope level, vibrato, filter coefficients and FM depth are held between these frames, so with
// 16 they change once every 16 samples; renderRiser paces its band sweep the same way.
const int kControlPeriod = 16; // frames between envelope and filter updates
// renderTone clamps Patch.unison into 1..kMaxUnison so its fixed phase and ratio arrays always
// fit.
const int kMaxUnison = 4;
// The vibrato sine starts from zero phase at this moment, so the pitch eases into the wobble
// rather than jumping.
const double kVibratoDelay = 0.15; // seconds before vibrato sets in, as a player would
// A floor on the attack so envelopeLevel never divides by zero; a patch with attack 0 ramps over 3
// ms instead.
const double kMinimumAttack = 0.003;

// Square and Pulse differ only in duty cycle, 0.5 against 0.25; Fm is a sine whose phase is pushed
// by a second sine.
enum class Wave { Sine, Triangle, Saw, Square, Pulse, Fm };

// Sound-shaping settings read by renderTone; the percussion renderers read only gain. kVoices
// fills these fields by position, so reordering them silently shifts every column of that table.
struct Patch {
    Wave wave;
    int unison;
    float detuneCents;            // spread between the outermost unison voices
    float attack, decay, sustain; // seconds, seconds, level
    float release;                // seconds after the key is let go
    float cutoff;                 // Hz of the low-pass; 0 leaves the tone unfiltered
    float cutoffEnvelope;         // Hz added at the attack, fading with filterDecay
    float filterDecay;            // seconds
    float resonance;              // filter Q
    // A vibratoCents of 0 turns vibrato off; vibratoHz is the rate of the pitch wobble.
    float vibratoHz, vibratoCents;
    // fmRatio sets the modulator's frequency relative to the note; fmIndex is the starting depth,
    // which fades with the decay time.
    float fmRatio, fmIndex; // modulator of the Fm wave
    float breath;           // noise mixed into the tone
    // Overall level before velocity; the drums use only this field of their Patch.
    float gain;
};

using Renderer = void (*)(const Note&, const Patch&, float send, Mix&);

// One row of kVoices: the renderer that plays an instrument, the share of its output sent to the
// hall, and its Patch.
struct Voice {
    Instrument instrument;
    Renderer render;
    float reverbSend;
    Patch patch;
};

// Constant-power panning: pan -1 gives angle 0 (left 1, right 0), pan 0 gives pi/4 (both about
// 0.707), so left squared plus right squared stays 1.
void panGains(float pan, float& left, float& right) {
    const double angle = (pan + 1.0) * kPi / 4.0;
    left = (float)std::cos(angle);
    right = (float)std::sin(angle);
}

// Mixes the start in whole milliseconds and the pitch into a seed; unsigned multiplication wraps
// modulo 2^32, and two notes with the same pitch starting in the same millisecond get identical
// noise.
uint32_t seedOf(const Note& note) {
    return 0x2545f491u ^ (uint32_t)(note.start * 1000.0) * 2654435761u ^ note.pitch;
}

// Rises linearly from 0 to 1 over the attack, then falls exponentially toward sustain with decay
// as time constant; with sustain 0.6 and decay 0.25, a quarter second after the attack the level
// is 0.6 + 0.4 * e^-1, about 0.747.
float envelopeLevel(const Patch& p, double t) {
    const double attack = std::max(kMinimumAttack, (double)p.attack);
    if (t < attack)
        return (float)(t / attack);
    return (float)(p.sustain + (1.0 - p.sustain) * std::exp(-(t - attack) / p.decay));
}

// After the key is let go, the level reached at release time is scaled by (1 - r) squared, r being
// the fraction of the release elapsed; halfway through an 0.08 s release the note is at a quarter
// of that level, and silent from r = 1.
float envelopeAt(const Patch& p, double t, double held) {
    if (t < held)
        return envelopeLevel(p, t);
    const double r = (t - held) / p.release;
    if (r >= 1.0)
        return 0.0f;
    return envelopeLevel(p, held) * (float)((1.0 - r) * (1.0 - r));
}

// Phases are in cycles from 0 to 1, so for Fm the depth, an index in radians, is divided by 2 pi
// before it shifts the carrier's phase.
float oscillator(Wave wave, double phase, double increment, double modPhase, double fmDepth) {
    switch (wave) {
    case Wave::Sine:
        return sineOf(phase);
    case Wave::Triangle:
        return triangleWave(phase);
    case Wave::Saw:
        return sawWave(phase, increment);
    case Wave::Square:
        return pulseWave(phase, increment, 0.5);
    case Wave::Pulse:
        return pulseWave(phase, increment, 0.25);
    case Wave::Fm:
        return sineOf(phase + fmDepth / kTwoPi * sineOf(modPhase));
    }
    // Reached only for a Wave value outside the listed cases, which yields silence.
    return 0.0f;
}

void renderTone(const Note& note, const Patch& p, float send, Mix& mix) {
    const double frequency = midiToHz(note.pitch);
    const int first = secondsToFrames(note.start);
    // The rendered span runs past the held length by the release, so the tail is not cut off when
    // the key is let go.
    const int count = secondsToFrames(note.length + p.release);
    const int unison = std::min(std::max(p.unison, 1), kMaxUnison);
    float panLeft, panRight;
    panGains(note.pan, panLeft, panRight);

    // Seeded per note, the noise gives each unison voice a different random start phase, yet the
    // same one on every render.
    Noise noise(seedOf(note));
    double phases[kMaxUnison], ratios[kMaxUnison];
    for (int k = 0; k < unison; ++k) {
        phases[k] = noise.uniform();
        // Voices are spread evenly about the note: with 3 voices the offsets are -0.5, 0 and 0.5,
        // so a 9-cent detune puts them at -4.5, 0 and +4.5 cents; a single voice sits on pitch.
        const double spread = unison > 1 ? (double)k / (unison - 1) - 0.5 : 0.0;
        ratios[k] = centsToRatio(p.detuneCents * spread);
    }
    // Dividing by the square root of the voice count keeps stacked voices at about the loudness of
    // one; three voices are each scaled by about 1/1.73.
    const float voiceGain = p.gain * note.velocity / std::sqrt((float)unison);

    // One filter carries its state across the whole note, retuned at each control step rather than
    // rebuilt.
    Svf filter;
    double increment = frequency / kSampleRate;
    double modPhase = 0.0, fmDepth = 0.0;
    float level = 0.0f;
    for (int i = 0; i < count; ++i) {
        if (i % kControlPeriod == 0) {
            const double t = (double)i / kSampleRate;
            // The note's length is the held time, so release begins where the key is let go even
            // though count runs further.
            level = envelopeAt(p, t, note.length) * voiceGain;
            double vibrato = 1.0;
            if (p.vibratoCents > 0.0f && t > kVibratoDelay)
                vibrato = centsToRatio(p.vibratoCents * std::sin(kTwoPi * p.vibratoHz * (t - kVibratoDelay)));
            increment = frequency * vibrato / kSampleRate;
            // The cutoff gains velocity-scaled Hz that fade with filterDecay; for Bass at velocity
            // 1 it starts at 240 + 1500 = 1740 Hz and is near 792 Hz after 0.15 s.
            if (p.cutoff > 0.0f)
                filter.set(p.cutoff + p.cutoffEnvelope * note.velocity * std::exp(-t / p.filterDecay),
                           p.resonance);
            // FM depth fades with the amplitude decay time, so Fm tones lose brightness as they
            // sound; other waves compute it but the oscillator ignores it.
            fmDepth = p.fmIndex * std::exp(-t / p.decay);
        }
        float s = 0.0f;
        for (int k = 0; k < unison; ++k) {
            const double inc = increment * ratios[k];
            s += oscillator(p.wave, phases[k], inc, modPhase, fmDepth);
            advancePhase(phases[k], inc);
        }
        // One modulator, advanced once per frame from the un-detuned increment, is shared by every
        // unison voice.
        advancePhase(modPhase, increment * p.fmRatio);
        // Breath noise goes in before the filter, so a filtered patch also softens its noise.
        if (p.breath > 0.0f)
            s += p.breath * noise.next();
        if (p.cutoff > 0.0f)
            s = filter.lowPass(s);
        const float out = s * level;
        // Mix.add drops frames past the mix's end, or wraps them to the start when the mix loops.
        mix.add(first + i, out * panLeft, out * panRight, send);
    }
}

// A struck sound: the renderer gives the mono sample at time t of a hit of the given length.
template <typename Shape>
void renderHit(const Note& note, double seconds, float gain, float send, Mix& mix, Shape shape) {
    const int first = secondsToFrames(note.start);
    // A hit's length is fixed by its renderer rather than by note.length, so how long the key is
    // held has no effect on drums; the riser passes note.length itself.
    const int count = secondsToFrames(seconds);
    float panLeft, panRight;
    panGains(note.pan, panLeft, panRight);
    const float g = gain * note.velocity;
    for (int i = 0; i < count; ++i) {
        // shape is called exactly once per frame in order, which the renderers' lambdas rely on
        // because their phases and decays advance on each call.
        const float out = shape((double)i / kSampleRate) * g;
        mix.add(first + i, out * panLeft, out * panRight, send);
    }
}

// Pitch is 46 Hz plus 115 Hz scaled by sweep, 161 Hz while sweep is at 1; the noise click adds the
// beater's attack, and the sum is driven by 1.6 into softClip before fadeOut closes the 0.45 s
// hit.
void renderKick(const Note& note, const Patch& p, float send, Mix& mix) {
    Noise noise(seedOf(note));
    Decay sweep(28.0), body(10.0), click(350.0);
    double phase = 0.0;
    renderHit(note, 0.45, p.gain, send, mix, [&](double t) {
        advancePhase(phase, (46.0 + 115.0 * sweep.next()) / kSampleRate);
        const float s = sineOf(phase) * body.next() + 0.35f * noise.next() * click.next();
        return softClip(1.6f * s) * fadeOut(t, 0.45, 0.02);
    });
}

// A tone near 180 to 240 Hz under noise high-passed at 1800 Hz, each with its own decay.
void renderSnare(const Note& note, const Patch& p, float send, Mix& mix) {
    Noise noise(seedOf(note));
    Svf bright;
    bright.set(1800.0, 0.7);
    Decay sweep(40.0), tone(28.0), rattle(15.0);
    double phase = 0.0;
    renderHit(note, 0.3, p.gain, send, mix, [&](double t) {
        advancePhase(phase, (180.0 + 60.0 * sweep.next()) / kSampleRate);
        const float s =
            0.55f * sineOf(phase) * tone.next() + 0.9f * bright.highPass(noise.next()) * rattle.next();
        return s * fadeOut(t, 0.3, 0.02);
    });
}

// Six detuned squares, the classic analogue cymbal metal, under high-passed noise.
struct Metal {
    static constexpr int kPartials = 6;
    double phases[kPartials] = {};
    double increments[kPartials];

    // brightness scales all six frequencies; renderCymbal's 2.3 puts them from about 472 Hz to
    // 1840 Hz.
    explicit Metal(double brightness) {
        static const double kHz[kPartials] = {205.3, 304.4, 369.6, 522.7, 540.0, 800.0};
        for (int k = 0; k < kPartials; ++k)
            increments[k] = kHz[k] * brightness / kSampleRate;
    }
    float next() {
        float s = 0.0f;
        for (int k = 0; k < kPartials; ++k) {
            advancePhase(phases[k], increments[k]);
            // Each partial is a square read straight off its phase: +1 in the first half of a
            // cycle, -1 in the second.
            s += phases[k] < 0.5 ? 1.0f : -1.0f;
        }
        // Averaging keeps the six-partial sum within -1 to 1.
        return s / kPartials;
    }
};

// Hi-hat, open hat and crash all come from here, differing only in length, decay rate and
// high-pass cutoff.
void renderCymbal(const Note& note, double seconds, double decayRate, double cutoff, float gain, float send,
                  Mix& mix) {
    const double kBrightness = 2.3;
    Noise noise(seedOf(note));
    Metal metal(kBrightness);
    Decay decay(decayRate);
    Svf highPass;
    highPass.set(cutoff, 0.8);
    renderHit(note, seconds, gain, send, mix, [&](double t) {
        const float raw = 0.6f * noise.next() + 0.5f * metal.next();
        // The 1.5 ms fadeIn softens the very first sample of noise; fadeOut tapers the hit's end.
        return highPass.highPass(raw) * decay.next() * fadeIn(t, 0.0015) * fadeOut(t, seconds, 0.02);
    });
}

void renderHiHat(const Note& note, const Patch& p, float send, Mix& mix) {
    // A short, fast-dying hit, 0.09 s long with decay rate 55.
    renderCymbal(note, 0.09, 55.0, 7000.0, p.gain, send, mix);
}

void renderOpenHat(const Note& note, const Patch& p, float send, Mix& mix) {
    // The same metal left ringing: 0.5 s long, decay rate 7, cutoff 6500 Hz.
    renderCymbal(note, 0.5, 7.0, 6500.0, p.gain, send, mix);
}

void renderCrash(const Note& note, const Patch& p, float send, Mix& mix) {
    // The longest cymbal, 2.6 s with the slowest decay and the lowest cutoff.
    renderCymbal(note, 2.6, 1.7, 4000.0, p.gain, send, mix);
}

// Unlike the other drums, a tom takes its pitch from the note, starting up to 1.5 times that
// frequency as sweep's 0.5 term dies away.
void renderTom(const Note& note, const Patch& p, float send, Mix& mix) {
    const double frequency = midiToHz(note.pitch);
    Noise noise(seedOf(note));
    Decay sweep(18.0), body(6.5), skin(60.0);
    double phase = 0.0;
    renderHit(note, 0.6, p.gain, send, mix, [&](double t) {
        advancePhase(phase, frequency * (1.0 + 0.5 * sweep.next()) / kSampleRate);
        const float s = sineOf(phase) * body.next() + 0.25f * noise.next() * skin.next();
        return s * fadeOut(t, 0.6, 0.03);
    });
}

// Four sine partials at ratios 1, 1.5, 1.98 and 2.44 of the note, each with its own decay, plus
// low-passed mallet noise; the pitch starts up to 3% sharp and settles as bend decays.
void renderTimpani(const Note& note, const Patch& p, float send, Mix& mix) {
    static const double kRatios[] = {1.0, 1.5, 1.98, 2.44};
    static const double kLevels[] = {1.0, 0.5, 0.3, 0.15};
    const double frequency = midiToHz(note.pitch);
    const double seconds = 2.2;
    Noise noise(seedOf(note));
    OnePole mallet;
    mallet.setCutoff(600.0);
    double phases[4] = {0.0, 0.0, 0.0, 0.0};
    Decay bend(8.0), strike(40.0);
    Decay partials[4] = {Decay(2.2), Decay(3.7), Decay(5.2), Decay(6.7)}; // higher modes die sooner
    renderHit(note, seconds, p.gain, send, mix, [&](double t) {
        // Despite its name, pitch holds the fundamental's phase increment per frame, which each
        // partial multiplies by its ratio.
        const double pitch = frequency * (1.0 + 0.03 * bend.next()) / kSampleRate;
        float s = 0.0f;
        for (int k = 0; k < 4; ++k) {
            advancePhase(phases[k], pitch * kRatios[k]);
            s += (float)kLevels[k] * sineOf(phases[k]) * partials[k].next();
        }
        s += 1.5f * mallet.lowPass(noise.next()) * strike.next();
        return s * fadeIn(t, 0.002) * fadeOut(t, seconds, 0.05);
    });
}

// Noise swept upward through a band-pass, swelling into the next downbeat.
void renderRiser(const Note& note, const Patch& p, float send, Mix& mix) {
    Noise noise(seedOf(note));
    Svf band;
    // The riser's length follows the note, so it swells for exactly as long as it is scheduled.
    const double seconds = note.length;
    int frame = 0;
    renderHit(note, seconds, p.gain, send, mix, [&](double t) {
        const double u = t / seconds;
        // renderHit passes only the time, so a frame counter of its own decides when to retune the
        // band.
        if (frame++ % kControlPeriod == 0)
            band.set(300.0 * std::pow(20.0, u), 2.0);
        // The u squared swell keeps the riser faint early: at the halfway point it is at a quarter
        // of full level.
        return band.bandPass(noise.next()) * (float)(u * u) * fadeOut(t, seconds, 0.03);
    });
}

// clang-format off
const Voice kVoices[] = {
    // instrument, renderer, reverb send, then the Patch in its field order
    {Instrument::Kick,    renderKick,    0.05f, {Wave::Sine,      1, 0,    0,     1,    0,    0,     0,     0,      1,    1,    0,    0,    0,   0,   0,     0.9f}},
    {Instrument::Snare,   renderSnare,   0.25f, {Wave::Sine,      1, 0,    0,     1,    0,    0,     0,     0,      1,    1,    0,    0,    0,   0,   0,     0.7f}},
    {Instrument::HiHat,   renderHiHat,   0.10f, {Wave::Sine,      1, 0,    0,     1,    0,    0,     0,     0,      1,    1,    0,    0,    0,   0,   0,     0.65f}},
    {Instrument::OpenHat, renderOpenHat, 0.15f, {Wave::Sine,      1, 0,    0,     1,    0,    0,     0,     0,      1,    1,    0,    0,    0,   0,   0,     0.45f}},
    {Instrument::Crash,   renderCrash,   0.30f, {Wave::Sine,      1, 0,    0,     1,    0,    0,     0,     0,      1,    1,    0,    0,    0,   0,   0,     0.45f}},
    {Instrument::Tom,     renderTom,     0.25f, {Wave::Sine,      1, 0,    0,     1,    0,    0,     0,     0,      1,    1,    0,    0,    0,   0,   0,     0.6f}},
    {Instrument::Timpani, renderTimpani, 0.35f, {Wave::Sine,      1, 0,    0,     1,    0,    0,     0,     0,      1,    1,    0,    0,    0,   0,   0,     0.45f}},
    {Instrument::Riser,   renderRiser,   0.40f, {Wave::Sine,      1, 0,    0,     1,    0,    0,     0,     0,      1,    1,    0,    0,    0,   0,   0,     0.5f}},
    {Instrument::Bass,    renderTone,    0.05f, {Wave::Saw,       2, 8,    0.005f,0.25f,0.6f, 0.08f, 240,   1500,   0.15f,1.4f, 0,    0,    0,   0,   0,     0.4f}},
    {Instrument::SubBass, renderTone,    0.05f, {Wave::Triangle,  1, 0,    0.01f, 0.5f, 0.8f, 0.1f,  900,   0,      1,    0.7f, 0,    0,    0,   0,   0,     0.28f}},
    {Instrument::Pluck,   renderTone,    0.35f, {Wave::Pulse,     1, 0,    0.002f,0.18f,0,    0.05f, 1200,  3500,   0.1f, 1.0f, 0,    0,    0,   0,   0,     0.35f}},
    {Instrument::Lead,    renderTone,    0.30f, {Wave::Saw,       2, 7,    0.02f, 0.3f, 0.8f, 0.12f, 1800,  1800,   0.25f,1.2f, 5.5f, 18,   0,   0,   0,     0.3f}},
    {Instrument::Brass,   renderTone,    0.30f, {Wave::Saw,       3, 9,    0.06f, 0.4f, 0.75f,0.2f,  700,   2400,   0.35f,1.1f, 5,    8,    0,   0,   0,     0.3f}},
    {Instrument::Strings, renderTone,    0.45f, {Wave::Saw,       3, 14,   0.35f, 1.0f, 0.9f, 0.7f,  2200,  0,      1,    0.8f, 5.5f, 6,    0,   0,   0,     0.1f}},
    {Instrument::Bell,    renderTone,    0.50f, {Wave::Fm,        1, 0,    0.002f,1.2f, 0,    1.0f,  0,     0,      1,    1,    0,    0,    3.5f,2.5f,0,     0.23f}},
    {Instrument::Flute,   renderTone,    0.45f, {Wave::Sine,      1, 0,    0.08f, 0.5f, 0.85f,0.15f, 0,     0,      1,    1,    5,    15,   0,   0,   0.06f, 0.22f}},
    {Instrument::Piano,   renderTone,    0.35f, {Wave::Fm,        1, 0,    0.002f,0.9f, 0,    0.3f,  0,     0,      1,    1,    0,    0,    1,   1.8f,0,     0.28f}},
    {Instrument::DarkPad, renderTone,    0.55f, {Wave::Saw,       3, 10,   0.5f,  1.5f, 0.9f, 1.0f,  1100,  0,      1,    0.9f, 4.5f, 10,   0,   0,   0,     0.11f}},
};
// clang-format on

static_assert(sizeof(kVoices) / sizeof(kVoices[0]) == (size_t)Instrument::Count, "one voice per instrument");

} // namespace

// The table is indexed by the Instrument's value, so its rows must follow the enum's order; the
// static_assert checks only their count.
void renderNote(const Note& note, Mix& mix) {
    const Voice& voice = kVoices[(int)note.instrument];
    voice.render(note, voice.patch, voice.reverbSend, mix);
}
