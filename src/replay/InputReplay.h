#pragma once
// Replays input from a file through the same entry points real input takes. One event a line:
//   FRAME EVENT ARGS        # comment
// Device events: key NAME (press, click and release), down NAME, up NAME,
// press|release|click left|right|middle, move DX DY (pixels), unfocus (the window lost the focus).
// Actions, as recordings write them: hold ACTION key|button, drop ACTION key|button, do ACTION,
// window W H (the size pointer travel is measured against). And shot FILE.png (a screenshot of
// that frame once it is rendered). NAME is a key's name without "KC_"; ACTION an action's name.
// Events of frame N reach the game just before frame N is rendered; the first frame is 1.
#include "input/Actions.h"

#include <string>
#include <vector>

class EventProcessor;
class Controls;
namespace Ogre {
class RenderWindow;
}

// The settings a recording was made with, written at its top and read back by the replay, which
// warns when it runs under others: a replay repeats its run only with the same frame time and
// the same dice.
struct RecordedSettings {
    std::string fixedFrameTime; // THOLM_FIXED_DT as given, "" for none
    std::string frameTime;      // THOLM_FRAME_DT as given, "" for none
    std::string mission;        // THOLM_MISSION as given, "" for none
    std::string seed;           // THOLM_SEED as given, "" for none
};

// The header lines of a recording made with these settings, each ending in a line end.
std::string recordedSettingsHeader(const RecordedSettings& settings);

class InputReplay {
public:
    // False with a message naming the line when the file cannot be read or a line makes no sense.
    bool load(const std::string& path, std::string* error);
    void deliverBefore(long frame, EventProcessor* events, Controls* controls) const;
    void captureAfter(long frame, Ogre::RenderWindow* window) const;
    long lastFrame() const;

    enum Kind { KEY, DOWN, UP, PRESS, RELEASE, CLICK, MOVE, UNFOCUS, SHOT, HOLD, DROP, DO, WINDOW };
    struct Event {
        long frame;
        Kind kind;
        int key;          // KEY, DOWN, UP
        int button;       // PRESS, RELEASE, CLICK: a mouse button mask
        int dx, dy;       // MOVE: pixels; WINDOW: width and height
        std::string file; // SHOT
        Action action;    // HOLD, DROP, DO
        HoldKind hold;    // HOLD, DROP
    };
    std::vector<Event> events; // in file order
    // What the header of a recording says; known is false for a file without one.
    RecordedSettings recorded;
    bool recordedKnown = false;

    // The line that loads back as this event, without a line end.
    static std::string formatLine(const Event& event);

private:
    bool parseLine(const std::string& line, Event* event, std::string* error) const;
};
