/*
 * Reads the THOLM_ switches into the global automation and checks the frame-length and seed texts;
 * an unset variable reads as "".
 */
#include "base/Automation.h"

#include "base/UserFolders.h"

#include <cctype>
#include <climits>
#include <cmath>
#include <cstdlib>

Automation automation;

static std::string environmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

bool parseFrameSeconds(const std::string& text, float* seconds) {
    char* end = nullptr;
    const float parsed = std::strtof(text.c_str(), &end);
    // The parse must reach the end of the text: "0.05" passes, while "0.05s" and "" fail.
    if (text.empty() || *end != '\0' || !std::isfinite(parsed))
        return false;
    // Zero, negatives and anything over the limit fail: 0.1 passes, 0.2 fails.
    if (!(parsed > 0.0f) || parsed > MAX_AUTOMATED_FRAME_SECONDS)
        return false;
    *seconds = parsed;
    return true;
}

bool parseSeed(const std::string& text, unsigned* seed) {
    if (text.empty())
        return false;
    unsigned long long value = 0;
    for (char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
        value = value * 10 + static_cast<unsigned>(c - '0');
        // Checked after each digit, so the wide sum never overflows: "4294967296" fails, and signs
        // or spaces fail as non-digits.
        if (value > UINT_MAX)
            return false;
    }
    *seed = static_cast<unsigned>(value);
    return true;
}

void Automation::readEnvironment() {
    // Left unset, or set to any value other than "0", the dialog stays.
    showConfigDialog = environmentValue("THOLM_CONFIG_DIALOG") != "0";
    fixedFrameTimeText = environmentValue("THOLM_FIXED_DT");
    frameTimeText = environmentValue("THOLM_FRAME_DT");
    // File names go through pathFrom with startFolder, so startFolder must be set before this
    // runs.
    inputFile = pathFrom(startFolder, environmentValue("THOLM_INPUT"));
    traceFile = pathFrom(startFolder, environmentValue("THOLM_TRACE"));
    recordFile = pathFrom(startFolder, environmentValue("THOLM_RECORD"));
    startMission = environmentValue("THOLM_MISSION");
    autopilot = environmentValue("THOLM_AUTOPILOT");
    seedText = environmentValue("THOLM_SEED");
    // Text that is not a number reads as 0, and a negative count is raised to 0, meaning never.
    frameClockEvery = std::strtol(environmentValue("THOLM_FRAME_CLOCK").c_str(), nullptr, 10);
    if (frameClockEvery < 0)
        frameClockEvery = 0;
}
