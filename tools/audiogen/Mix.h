#pragma once
// The stereo bus notes are rendered into: a dry pair and a send pair that feeds the reverb.

#include "Dsp.h"
#include "Score.h"

#include <vector>

struct Mix {
    std::vector<float> left, right, sendLeft, sendRight;
    bool loops = false;

    explicit Mix(int frames, bool loopsAround);
    int frames() const { return (int)left.size(); }
    void add(int frame, float l, float r, float send) {
        const int count = frames();
        if (frame >= count) {
            if (!loops)
                return;
            frame %= count;
        }
        left[frame] += l;
        right[frame] += r;
        sendLeft[frame] += l * send;
        sendRight[frame] += r * send;
    }
};

// Renders every note, adds the hall and scales the result to the given peak. In a piece that
// loops, sound ringing past the end wraps to the start, so the loop joins cleanly.
Sound renderScore(const Score& score, bool loops, float peak);
