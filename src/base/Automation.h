#pragma once
// Switches for tests and demos, read from the environment; all off by default.
//   THOLM_CONFIG_DIALOG=0  skip the engine's configuration dialog
//   THOLM_FIXED_DT=S       every frame lasts S seconds of game time
//   THOLM_INPUT=FILE       replay input from FILE
//   THOLM_TRACE=FILE       write a JSON line for every game event worth checking
//   THOLM_MISSION=N        start mission N at once, as if its briefing had just ended
//   THOLM_AUTOPILOT=1      a simple pilot plays through input events ("unarmed": never fires)
//   THOLM_RECORD=FILE      write every input event the game receives, as THOLM_INPUT reads it
//   THOLM_FRAME_CLOCK=N    trace the wall clock every N frames, for frame-rate measurements
#include <string>

struct Automation {
    bool showConfigDialog = true;
    float fixedFrameTime = 0; // seconds; 0 means real time
    std::string inputFile;
    std::string traceFile;
    std::string recordFile;
    std::string startMission; // as given; the application checks it
    std::string autopilot;    // as given; the application checks it
    long frameClockEvery = 0; // frames; 0: never
    long frameNumber = 0;     // frames started so far; the first frame is 1
    // Where the player started an installed game, which then runs in its data folder: the files
    // they name are taken from here. "" when the game runs where it was started.
    std::string startFolder;

    void readEnvironment();
};

extern Automation automation;
