#pragma once
// Switches for tests and demos, read from the environment; all off by default.
//   THOLM_CONFIG_DIALOG=0  skip the engine's configuration dialog
//   THOLM_FIXED_DT=S       every frame lasts S seconds of game time
//   THOLM_INPUT=FILE       replay input from FILE
//   THOLM_TRACE=FILE       write a JSON line for every game event worth checking
#include <string>

struct Automation {
    bool showConfigDialog = true;
    float fixedFrameTime = 0; // seconds; 0 means real time
    std::string inputFile;
    std::string traceFile;
    long frameNumber = 0; // frames started so far; the first frame is 1

    void readEnvironment();
};

extern Automation automation;
