// When a cut-scene's flight brings the next wave out: a window of the flight, ends included.
#include "world/MissionRules.h"

#include <gtest/gtest.h>

namespace {

TEST(MissionRules, TheWaveComesOutOnlyInItsWindowOfTheFlight) {
    const struct {
        float flightSeconds;
        bool comesOut;
    } cases[] = {
        {0.0f, false}, {12.79f, false}, {12.8f, true},  {12.9f, true},
        {13.0f, true}, {13.01f, false}, {25.0f, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(waveComesOutAt(c.flightSeconds), c.comesOut) << c.flightSeconds;
}

} // namespace
