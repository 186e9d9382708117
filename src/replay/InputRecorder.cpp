/*
 * Records every Controls callback as one replay line stamped with the current automation frame, in
 * the text format InputReplay::formatLine writes and InputReplay reads back. open truncates the
 * file and writes the settings header first; every later line goes through put, which flushes at
 * once and keeps only the first failure. close reports that failure, and the destructor closes
 * without reporting it.
 */
#include "replay/InputRecorder.h"

#include "base/Automation.h"

#include <cerrno>
#include <cstring>

InputRecorder::~InputRecorder() {
    std::string ignored;
    close(&ignored);
}

bool InputRecorder::open(const std::string& path, const RecordedSettings& settings) {
    std::string ignored;
    // Reopening ends any earlier recording first; that recording's failure reason is dropped.
    close(&ignored);
    file = std::fopen(path.c_str(), "w");
    if (!file)
        return false;
    put(recordedSettingsHeader(settings));
    return true;
}

void InputRecorder::startWindow(int width, int height) {
    InputReplay::Event event = {};
    // Frame 1 rather than the current frame, so a replay sets the window size before the first
    // frame is rendered.
    event.frame = 1;
    event.kind = InputReplay::WINDOW;
    event.dx = width;
    event.dy = height;
    write(event);
}

// A run that ends in a crash or is killed is the one worth replaying: nothing stays buffered.
void InputRecorder::put(const std::string& text) {
    if (!file)
        return;
    // fputs gives a negative value on error and fflush non-zero; both count as a failed write.
    const bool written = std::fputs(text.c_str(), file) >= 0 && std::fflush(file) == 0;
    // Later writes are still tried, but only the first reason is kept.
    if (!written && writeFailure.empty())
        writeFailure = std::strerror(errno);
}

bool InputRecorder::close(std::string* failure) {
    if (!file)
        return writeFailure.empty();
    // fclose flushes, so it can fail too; its reason counts only if no write failed before.
    if (std::fclose(file) != 0 && writeFailure.empty())
        writeFailure = std::strerror(errno);
    file = nullptr;
    *failure = writeFailure;
    return writeFailure.empty();
}

void InputRecorder::write(const InputReplay::Event& event) {
    put(InputReplay::formatLine(event) + "\n");
}

// A zeroed event of this kind at the frame the automation is on, with no action.
static InputReplay::Event eventOf(InputReplay::Kind kind) {
    InputReplay::Event event = {};
    event.frame = automation.frameNumber;
    event.kind = kind;
    event.action = ACTION_NONE;
    return event;
}

// sawHold and sawDrop differ only in the line kind passed here.
void InputRecorder::writeHeld(InputReplay::Kind line, Action action, HoldKind kind) {
    InputReplay::Event event = eventOf(line);
    event.action = action;
    event.hold = kind;
    write(event);
}

void InputRecorder::sawHold(Action action, HoldKind kind) {
    writeHeld(InputReplay::HOLD, action, kind);
}

void InputRecorder::sawDrop(Action action, HoldKind kind) {
    writeHeld(InputReplay::DROP, action, kind);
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
    event.dx = width;
    event.dy = height;
    write(event);
}

void InputRecorder::sawKeyCaught(int key) {
    InputReplay::Event event = eventOf(InputReplay::KEY);
    event.key = key;
    write(event);
}
