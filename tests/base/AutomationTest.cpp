/*
 * Tests how Automation turns the THOLM_INPUT, THOLM_TRACE and THOLM_RECORD variables into file
 * paths, and how parseFrameSeconds and parseSeed accept or refuse text. The fixture saves the
 * three variables before each test and restores them afterwards, so a test that sets them leaves
 * the process environment as it found it. The path test gives all three variables the same value
 * and expects inputFile, traceFile and recordFile to resolve the same way against startFolder. The
 * parser tests run tables of text through each function and check both the verdict and the value
 * it writes.
 */
#include "base/Automation.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

// The files named in the environment, read as an installed game reads them (it runs in its data
// folder) and as the build folder's game reads them (where it was started).
class AutomationPathsTest : public testing::Test {
protected:
    // Keeps each variable's value and whether it was set at all, because an unset variable and one
    // set to an empty string have to be restored differently.
    void SetUp() override {
        for (const char* name : NAMES) {
            const char* value = std::getenv(name);
            saved.push_back(value ? value : "");
            set.push_back(value != nullptr);
        }
    }
    // Walks NAMES with the same index used in SetUp, so saved and set line up with the variable
    // they came from.
    void TearDown() override {
        for (size_t i = 0; i < NAMES.size(); ++i) {
            if (set[i])
                setenv(NAMES[i], saved[i].c_str(), 1);
            else
                unsetenv(NAMES[i]);
        }
    }
    const std::vector<const char*> NAMES = {"THOLM_INPUT", "THOLM_TRACE", "THOLM_RECORD"};
    std::vector<std::string> saved;
    std::vector<bool> set;
};

// An absolute path ignores the start folder, an empty path stays empty instead of becoming the
// folder itself, and an empty start folder leaves a relative path relative.
TEST_F(AutomationPathsTest, FilesAreTakenFromTheStartFolder) {
    struct Case {
        const char* startFolder;
        const char* given;
        const char* expected;
    } cases[] = {
        {"/home/p/runs", "trace.jsonl", "/home/p/runs/trace.jsonl"},
        {"/home/p/runs", "sub/trace.jsonl", "/home/p/runs/sub/trace.jsonl"},
        {"/home/p/runs", "/tmp/trace.jsonl", "/tmp/trace.jsonl"},
        {"/home/p/runs", "", ""},
        {"", "trace.jsonl", "trace.jsonl"},
    };
    for (const Case& c : cases) {
        for (const char* name : NAMES)
            setenv(name, c.given, 1);
        Automation settings;
        // startFolder is set before readEnvironment because the relative paths are resolved
        // against it while the environment is read.
        settings.startFolder = c.startFolder;
        settings.readEnvironment();
        EXPECT_EQ(settings.inputFile, c.expected) << c.startFolder << " + " << c.given;
        EXPECT_EQ(settings.traceFile, c.expected) << c.startFolder << " + " << c.given;
        EXPECT_EQ(settings.recordFile, c.expected) << c.startFolder << " + " << c.given;
    }
}

struct FrameSecondsCase {
    const char* given;
    bool accepted;
    float seconds;
};

// Longer than a tenth of a second a step could jump over the moment a cut-scene brings its wave.
const FrameSecondsCase kFrameSecondsCases[] = {
    {"0.04", true, 0.04f}, {"0.1", true, 0.1f},     {"1e-3", true, 0.001f}, {"0.0166667", true, 0.0166667f},
    {"0.25", false, 0},    {"0.1000001", false, 0}, {"0", false, 0},        {"-1", false, 0},
    {"-0.04", false, 0},   {"inf", false, 0},       {"nan", false, 0},      {"abc", false, 0},
    {"0.04s", false, 0},   {"", false, 0},          {"1e-50", false, 0},    {" ", false, 0},
};

// The accepted range is above 0 and at most 0.1. Zero, negatives, inf, nan, a trailing unit, blank
// text and 1e-50 (too small for a float) are all refused.
TEST(FrameSeconds, OnlyANumberAbove0AndAtMostATenthIsAFrameTime) {
    for (const FrameSecondsCase& c : kFrameSecondsCases) {
        SCOPED_TRACE(c.given);
        float seconds = -1;
        EXPECT_EQ(parseFrameSeconds(c.given, &seconds), c.accepted);
        if (c.accepted) {
            // A frame time is compared only when accepted, because a refused one has no value to
            // expect.
            EXPECT_EQ(seconds, c.seconds);
        }
    }
}

// The dice's seed: a whole number the C library's generator takes, nothing else.
TEST(Seed, OnlyAWholeNumberTheGeneratorTakesIsASeed) {
    // 4294967295 is the largest 32-bit unsigned value and one more is refused. A sign, a leading
    // space, a fraction, an exponent or any trailing character also makes the text refused.
    const struct {
        const char* given;
        bool accepted;
        unsigned seed;
    } cases[] = {
        {"0", true, 0},           {"1", true, 1},
        {"007", true, 7},         {"4294967295", true, 4294967295u},
        {"4294967296", false, 0}, {"99999999999", false, 0},
        {"-1", false, 0},         {"+3", false, 0},
        {"1.5", false, 0},        {"1e3", false, 0},
        {"12a", false, 0},        {" 12", false, 0},
        {"", false, 0},           {"seed", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given);
        unsigned seed = 12345;
        EXPECT_EQ(parseSeed(c.given, &seed), c.accepted);
        EXPECT_EQ(seed, c.accepted ? c.seed : 12345u) << "a refused seed leaves the value as it was";
    }
}
