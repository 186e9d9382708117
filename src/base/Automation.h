#pragma once
// Switches for tests and demos, read from the environment; all off by default.
//   THOLM_CONFIG_DIALOG=0  skip the engine's configuration dialog
//   THOLM_FIXED_DT=S       every frame is one step of the game's logic, S seconds long
//   THOLM_FRAME_DT=S       every frame advances the clock by S seconds; the logic steps as in
//                          real time
//   THOLM_INPUT=FILE       replay input from FILE
//   THOLM_TRACE=FILE       write a JSON line for every game event worth checking
//   THOLM_MISSION=N        start mission N at once, as if its briefing had just ended
//   THOLM_AUTOPILOT=1      a simple pilot plays through input events ("unarmed": never fires;
//                          "hud": flies by the HUD alone; "newcomer": the same with a person's limits)
//   THOLM_RECORD=FILE      write every input event the game receives, as THOLM_INPUT reads it
//   THOLM_FRAME_CLOCK=N    trace the wall clock every N frames, for frame-rate measurements
//   THOLM_SEED=N           seed the game's dice; unset, they are never seeded
#include <string>

// The frame and step lengths the automation accepts, in seconds: above 0, at most this. Longer
// steps would let a cut-scene jump over the moment its wave comes.
const float MAX_AUTOMATED_FRAME_SECONDS = 0.1f;

// A frame or step length as given: true with the seconds when it is a number in
// (0, MAX_AUTOMATED_FRAME_SECONDS].
bool parseFrameSeconds(const std::string& text, float* seconds);

// A seed for the dice as given: true with the seed when it is a whole number the C library's
// generator takes (0 to UINT_MAX, digits only).
bool parseSeed(const std::string& text, unsigned* seed);

struct Automation {
    bool showConfigDialog = true;
    std::string fixedFrameTimeText; // as given; the application checks it
    std::string frameTimeText;      // as given; the application checks it
    float fixedFrameTime = 0;       // seconds; 0 means real time
    float frameTime = 0;            // seconds of clock a frame; 0 means the real clock
    std::string inputFile;
    std::string traceFile;
    std::string recordFile;
    std::string startMission; // as given; the application checks it
    std::string autopilot;    // as given; the application checks it
    long frameClockEvery = 0; // frames; 0: never
    std::string seedText;     // as given; the application checks it
    bool seeded = false;      // THOLM_SEED was given and taken
    unsigned seed = 0;
    long frameNumber = 0; // frames started so far; the first frame is 1
    long stepNumber = 0;  // steps of the game's logic run so far
    // Where the player started an installed game, which then runs in its data folder: the files
    // they name are taken from here. "" when the game runs where it was started.
    std::string startFolder;

    void readEnvironment();
};

extern Automation automation;
