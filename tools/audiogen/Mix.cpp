#include "Mix.h"

#include "Instruments.h"

#include <algorithm>
#include <cmath>

namespace {

// A Schroeder hall: parallel damped combs into series all-passes, the right channel's delays
// a little longer than the left's so the tail spreads wide.
const int kCombLengths[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
const int kAllPassLengths[] = {556, 441, 341, 225};
const int kStereoSpread = 23;
const float kCombFeedback = 0.84f;
const float kCombDamping = 0.25f;
const float kAllPassFeedback = 0.5f;
const float kHallInputGain = 0.015f;
const float kDrive = 1.3f;           // how hard the master is pushed into its soft clipper
const double kHallTailSeconds = 4.0; // long enough for the hall to fall silent

struct Comb {
    std::vector<float> buffer;
    int index = 0;
    float store = 0.0f;

    float run(float in) {
        const float out = buffer[index];
        store = out * (1.0f - kCombDamping) + store * kCombDamping;
        buffer[index] = in + store * kCombFeedback;
        if (++index == (int)buffer.size())
            index = 0;
        return out;
    }
};

struct AllPass {
    std::vector<float> buffer;
    int index = 0;

    float run(float in) {
        const float delayed = buffer[index];
        buffer[index] = in + delayed * kAllPassFeedback;
        if (++index == (int)buffer.size())
            index = 0;
        return delayed - in;
    }
};

struct Hall {
    std::vector<Comb> combs;
    std::vector<AllPass> allPasses;

    explicit Hall(int spread) {
        for (int length : kCombLengths)
            combs.push_back({std::vector<float>(length + spread, 0.0f)});
        for (int length : kAllPassLengths)
            allPasses.push_back({std::vector<float>(length + spread, 0.0f)});
    }
    float run(float in) {
        float out = 0.0f;
        for (Comb& comb : combs)
            out += comb.run(in * kHallInputGain);
        for (AllPass& allPass : allPasses)
            out = allPass.run(out);
        return out;
    }
};

// The hall rings on after the last note: a loop's tail wraps into its own start, so the seam
// sounds like the middle; a piece played once keeps what fits.
void addHall(const std::vector<float>& send, std::vector<float>& out, Hall& hall, float wet, bool loops) {
    for (size_t i = 0; i < send.size(); ++i)
        out[i] += wet * hall.run(send[i]);
    if (!loops)
        return;
    const size_t tail = std::min(send.size(), (size_t)secondsToFrames(kHallTailSeconds));
    for (size_t i = 0; i < tail; ++i)
        out[i] += wet * hall.run(0.0f);
}

} // namespace

Mix::Mix(int frames, bool loopsAround)
    : left(frames, 0.0f), right(frames, 0.0f), sendLeft(frames, 0.0f), sendRight(frames, 0.0f),
      loops(loopsAround) {}

Sound renderScore(const Score& score, bool loops, float peak) {
    Mix mix(secondsToFrames(score.length), loops);
    for (const Note& note : score.notes)
        renderNote(note, mix);

    Hall leftHall(0), rightHall(kStereoSpread);
    addHall(mix.sendLeft, mix.left, leftHall, score.reverb, loops);
    addHall(mix.sendRight, mix.right, rightHall, score.reverb, loops);

    Sound sound{std::move(mix.left), std::move(mix.right)};
    if (score.lowCut > 0.0)
        highPass(sound, score.lowCut, loops);
    normalizePeak(sound, kDrive);
    for (float& v : sound.left)
        v = softClip(v);
    for (float& v : sound.right)
        v = softClip(v);
    removeDc(sound, loops);
    normalizePeak(sound, peak);
    return sound;
}
