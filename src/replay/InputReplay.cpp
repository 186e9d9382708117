/*
 * Reads a recording or hand-written input file into events, one Event per line, and plays them
 * back a frame at a time. formatLine and parseLine share the name tables, so each line a recording
 * writes loads back as the same event. load also picks up the settings header, which lives in
 * comment lines and is read before comments are stripped. deliverBefore sends a frame's events to
 * the EventProcessor or straight to Controls; captureAfter then saves that frame's screenshots.
 */
#include "replay/InputReplay.h"

#include "base/Automation.h"
#include "base/UserFolders.h"
#include "input/Controls.h"
#include "platform/EventProcessor.h"
#include "platform/KeyCodes.h"

#include <OgreRenderWindow.h>

#include <fstream>
#include <sstream>

struct EventName {
    const char* name;
    InputReplay::Kind kind;
};

// A kind left out of this table would be written as "?" and fail to load.
static const EventName eventNames[] = {
    {"key", InputReplay::KEY},       {"down", InputReplay::DOWN},       {"up", InputReplay::UP},
    {"press", InputReplay::PRESS},   {"release", InputReplay::RELEASE}, {"click", InputReplay::CLICK},
    {"move", InputReplay::MOVE},     {"unfocus", InputReplay::UNFOCUS}, {"shot", InputReplay::SHOT},
    {"hold", InputReplay::HOLD},     {"drop", InputReplay::DROP},       {"do", InputReplay::DO},
    {"window", InputReplay::WINDOW},
};

struct ButtonName {
    const char* name;
    int mask;
};

static const ButtonName buttonNames[] = {
    {"left", MouseEvent::BUTTON0_MASK},
    {"right", MouseEvent::BUTTON1_MASK},
    {"middle", MouseEvent::BUTTON2_MASK},
};

static bool parseButton(const std::string& word, int* mask) {
    for (const ButtonName& button : buttonNames) {
        if (word == button.name) {
            *mask = button.mask;
            return true;
        }
    }
    return false;
}

// Only a single button's mask has a name; any other mask gives "?".
static const char* buttonName(int mask) {
    for (const ButtonName& button : buttonNames) {
        if (button.mask == mask)
            return button.name;
    }
    return "?";
}

static const char* eventName(InputReplay::Kind kind) {
    for (const EventName& name : eventNames) {
        if (name.kind == kind)
            return name.name;
    }
    return "?";
}

std::string InputReplay::formatLine(const Event& event) {
    // Example: a MOVE at frame 7 with dx -3 and dy 5 gives "7 move -3 5".
    std::string line = std::to_string(event.frame) + " " + eventName(event.kind);
    switch (event.kind) {
    case KEY:
    case DOWN:
    case UP:
        return line + " " + keyName(static_cast<KeyCode>(event.key));
    case PRESS:
    case RELEASE:
    case CLICK:
        return line + " " + buttonName(event.button);
    case MOVE:
    case WINDOW:
        return line + " " + std::to_string(event.dx) + " " + std::to_string(event.dy);
    case SHOT:
        return line + " " + event.file;
    case UNFOCUS:
        return line;
    case HOLD:
    case DROP:
        return line + " " + actionName(event.action) + " " + holdKindName(event.hold);
    case DO:
        return line + " " + actionName(event.action);
    }
    return line;
}

// ACTION_NONE marks a name no action has, so it is rejected here rather than delivered.
static bool parseAction(std::istringstream& words, InputReplay::Event* event, std::string* error) {
    std::string name;
    words >> name;
    event->action = actionFromName(name.c_str());
    if (event->action == ACTION_NONE) {
        *error = "unknown action '" + name + "'";
        return false;
    }
    return true;
}

bool InputReplay::parseLine(const std::string& line, Event* event, std::string* error) const {
    std::istringstream words(line);
    std::string kindName;
    // Frames start at 1: "0 key A" is rejected.
    if (!(words >> event->frame) || event->frame < 1) {
        *error = "expected a frame number of 1 or more first";
        return false;
    }
    if (!(words >> kindName)) {
        *error = "expected an event after the frame number";
        return false;
    }
    bool known = false;
    // No break: every entry is compared, and a name matches at most one kind.
    for (const EventName& name : eventNames) {
        if (kindName == name.name) {
            event->kind = name.kind;
            known = true;
        }
    }
    if (!known) {
        *error = "unknown event '" + kindName + "'";
        return false;
    }
    std::string argument;
    switch (event->kind) {
    case KEY:
    case DOWN:
    case UP:
        words >> argument;
        event->key = keyCodeFromName(argument.c_str());
        if (event->key == KC_UNASSIGNED) {
            *error = "unknown key '" + argument + "'";
            return false;
        }
        break;
    case PRESS:
    case RELEASE:
    case CLICK:
        words >> argument;
        if (!parseButton(argument, &event->button)) {
            *error = "expected left, right or middle, not '" + argument + "'";
            return false;
        }
        break;
    case MOVE:
        // Both values are signed, so travel in any direction loads.
        if (!(words >> event->dx >> event->dy)) {
            *error = "expected two whole numbers of pixels after move";
            return false;
        }
        break;
    case WINDOW:
        // A size of 0 is rejected: "window 0 600" fails.
        if (!(words >> event->dx >> event->dy) || event->dx < 1 || event->dy < 1) {
            *error = "expected a width and a height in pixels after window";
            return false;
        }
        break;
    case HOLD:
    case DROP:
        if (!parseAction(words, event, error))
            return false;
        // The action is read and checked first, so an unknown action is reported before a bad hold
        // kind.
        if (!(words >> argument) || !holdKindFromName(argument.c_str(), &event->hold)) {
            *error = "expected key or button, not '" + argument + "'";
            return false;
        }
        if (!heldAction(event->action)) {
            *error = "'" + std::string(actionName(event->action)) + "' is not held";
            return false;
        }
        break;
    case DO:
        if (!parseAction(words, event, error))
            return false;
        // A held action cannot be replayed as a one-off command.
        if (!commandAction(event->action)) {
            *error = "'" + std::string(actionName(event->action)) + "' is held, not done";
            return false;
        }
        break;
    case UNFOCUS:
        break;
    case SHOT:
        if (!(words >> event->file)) {
            *error = "expected a file name after shot";
            return false;
        }
        break;
    }
    // Any word left over fails the line: "5 unfocus now" is rejected. load strips comments before
    // this, so a trailing comment is fine.
    if (words >> argument) {
        *error = "unexpected '" + argument + "' at the end";
        return false;
    }
    return true;
}

// Header lines: comments to the replay's parser, read back by the replay itself.
static const char* const HEADER_FIXED_FRAME_TIME = "# THOLM_FIXED_DT=";
static const char* const HEADER_FRAME_TIME = "# THOLM_FRAME_DT=";
static const char* const HEADER_MISSION = "# THOLM_MISSION=";
static const char* const HEADER_SEED = "# THOLM_SEED=";

// Each setting is written as given, so an unset one leaves its line ending right after "=". Every
// line starts with '#', so the parser skips the header.
std::string recordedSettingsHeader(const RecordedSettings& settings) {
    std::string header = "# recorded input: FRAME EVENT ARGS\n";
    header += HEADER_FIXED_FRAME_TIME + settings.fixedFrameTime + "\n";
    header += HEADER_FRAME_TIME + settings.frameTime + "\n";
    header += HEADER_MISSION + settings.mission + "\n";
    header += HEADER_SEED + settings.seed + "\n";
    return header;
}

// The first prefix the line starts with wins; its value is the rest of the line, unchanged. Each
// value is stored through a pointer to a member.
static bool readRecordedSetting(const std::string& line, RecordedSettings* settings) {
    const struct {
        const char* prefix;
        std::string RecordedSettings::*value;
    } headers[] = {
        {HEADER_FIXED_FRAME_TIME, &RecordedSettings::fixedFrameTime},
        {HEADER_FRAME_TIME, &RecordedSettings::frameTime},
        {HEADER_MISSION, &RecordedSettings::mission},
        {HEADER_SEED, &RecordedSettings::seed},
    };
    for (const auto& header : headers) {
        const std::string prefix = header.prefix;
        if (line.compare(0, prefix.size(), prefix) == 0) {
            settings->*header.value = line.substr(prefix.size());
            return true;
        }
    }
    return false;
}

bool InputReplay::load(const std::string& path, std::string* error) {
    std::ifstream in(path);
    if (!in) {
        *error = "cannot read the input file '" + path + "'";
        return false;
    }
    std::string line;
    // Numbering counts every line, blank and comment lines included, so errors name the line as an
    // editor shows it.
    for (int number = 1; std::getline(in, line); ++number) {
        // A single header line is enough to mark the settings as known.
        if (readRecordedSetting(line, &recorded))
            recordedKnown = true;
        // Everything from the first '#' is dropped, so a shot's file name cannot contain one.
        const size_t comment = line.find('#');
        if (comment != std::string::npos)
            line.erase(comment);
        if (line.find_first_not_of(" \t\r") == std::string::npos)
            continue;
        Event event = {};
        std::string why;
        if (!parseLine(line, &event, &why)) {
            *error = path + ":" + std::to_string(number) + ": " + why;
            return false;
        }
        events.push_back(event);
    }
    // A folder opens, but reading it fails: that is no replay, not an empty one.
    if (in.bad()) {
        *error = "cannot read the input file '" + path + "'";
        return false;
    }
    return true;
}

// Every call scans all events, so events of one frame are delivered in file order wherever they
// appear in the file.
void InputReplay::deliverBefore(long frame, EventProcessor* processor, Controls* controls) const {
    for (const Event& event : events) {
        if (event.frame != frame)
            continue;
        switch (event.kind) {
        case KEY:
            // A key event is a press and a release within the same frame.
            processor->keyDown(event.key);
            processor->keyUp(event.key);
            break;
        case DOWN:
            processor->keyDown(event.key);
            break;
        case UP:
            processor->keyUp(event.key);
            break;
        case PRESS:
            processor->buttonDown(event.button);
            break;
        case RELEASE:
            processor->buttonUp(event.button);
            break;
        case CLICK:
            processor->buttonDown(event.button);
            processor->buttonUp(event.button);
            break;
        case MOVE:
            processor->motion(event.dx, event.dy);
            break;
        case UNFOCUS:
            processor->focusLost();
            break;
        // Screenshots wait for captureAfter, once the frame is rendered.
        case SHOT:
            break;
        case HOLD:
            // Actions skip the device layer and reach Controls exactly as they were recorded.
            controls->hold(event.action, event.hold);
            break;
        case DROP:
            controls->drop(event.action, event.hold);
            break;
        case DO:
            controls->command(event.action);
            break;
        case WINDOW:
            controls->setWindowSize(event.dx, event.dy);
            break;
        }
    }
}

// Each SHOT of this frame is saved under the folder the automation started in.
void InputReplay::captureAfter(long frame, Ogre::RenderWindow* window) const {
    for (const Event& event : events) {
        if (event.frame == frame && event.kind == SHOT)
            window->writeContentsToFile(pathFrom(automation.startFolder, event.file));
    }
}

// The highest frame, not the last line's, since lines need not be in frame order; 0 when there are
// no events.
long InputReplay::lastFrame() const {
    long last = 0;
    for (const Event& event : events)
        last = event.frame > last ? event.frame : last;
    return last;
}
