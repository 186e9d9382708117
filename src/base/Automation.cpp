#include "base/Automation.h"

#include "base/UserFolders.h"

#include <cstdlib>

Automation automation;

static std::string environmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

void Automation::readEnvironment() {
    showConfigDialog = environmentValue("THOLM_CONFIG_DIALOG") != "0";
    const std::string fixed = environmentValue("THOLM_FIXED_DT");
    fixedFrameTime = fixed.empty() ? 0.0f : std::strtof(fixed.c_str(), nullptr);
    if (fixedFrameTime < 0)
        fixedFrameTime = 0;
    inputFile = pathFrom(startFolder, environmentValue("THOLM_INPUT"));
    traceFile = pathFrom(startFolder, environmentValue("THOLM_TRACE"));
    recordFile = pathFrom(startFolder, environmentValue("THOLM_RECORD"));
    startMission = environmentValue("THOLM_MISSION");
    autopilot = environmentValue("THOLM_AUTOPILOT");
    frameClockEvery = std::strtol(environmentValue("THOLM_FRAME_CLOCK").c_str(), nullptr, 10);
    if (frameClockEvery < 0)
        frameClockEvery = 0;
}
