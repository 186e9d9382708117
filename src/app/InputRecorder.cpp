/*
 * Writes input events to a text file, one replay line each, stamped with the automation frame
 * number current when the event is seen. Each saw method builds an event with eventOf, fills the
 * fields its kind uses and hands it to write. Until open succeeds, and after close, events are
 * dropped.
 */
#include "app/InputRecorder.h"

#include "base/Automation.h"

InputRecorder::~InputRecorder() {
    close();
}

bool InputRecorder::open(const std::string& path) {
    // Opening again closes any file already open, so a recorder writes to one file at a time.
    close();
    file = std::fopen(path.c_str(), "w");
    if (!file)
        return false;
    std::fputs("# recorded input: FRAME EVENT ARGS\n", file);
    // Flushed at once, so even a run that records no event leaves a file with its header.
    std::fflush(file);
    return true;
}

void InputRecorder::close() {
    if (!file)
        return;
    std::fclose(file);
    file = nullptr;
}

void InputRecorder::write(const InputReplay::Event& event) {
    if (!file)
        return;
    std::fputs((InputReplay::formatLine(event) + "\n").c_str(), file);
    // A run that ends in a crash or is killed is the one worth replaying.
    std::fflush(file);
}

static InputReplay::Event eventOf(InputReplay::Kind kind) {
    // Zero-initialised, so fields a kind does not use stay zero.
    InputReplay::Event event = {};
    event.frame = automation.frameNumber;
    event.kind = kind;
    event.action = ACTION_NONE;
    return event;
}

void InputRecorder::sawHold(Action action, HoldKind kind) {
    InputReplay::Event event = eventOf(InputReplay::HOLD);
    event.action = action;
    event.hold = kind;
    write(event);
}

void InputRecorder::sawDrop(Action action, HoldKind kind) {
    InputReplay::Event event = eventOf(InputReplay::DROP);
    event.action = action;
    event.hold = kind;
    write(event);
}

void InputRecorder::sawCommand(Action action) {
    InputReplay::Event event = eventOf(InputReplay::DO);
    event.action = action;
    write(event);
}

void InputRecorder::sawSteer(int dxPixels, int dyPixels) {
    InputReplay::Event event = eventOf(InputReplay::MOVE);
    event.dx = dxPixels;
    event.dy = dyPixels;
    write(event);
}

void InputRecorder::sawFocusLost() {
    write(eventOf(InputReplay::UNFOCUS));
}

void InputRecorder::sawWindowSize(int width, int height) {
    InputReplay::Event event = eventOf(InputReplay::WINDOW);
    // A window event reuses dx and dy for width and height.
    event.dx = width;
    event.dy = height;
    write(event);
}
