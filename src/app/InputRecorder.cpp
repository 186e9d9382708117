#include "app/InputRecorder.h"

#include "base/Automation.h"

InputRecorder::~InputRecorder() {
    close();
}

bool InputRecorder::open(const std::string& path) {
    close();
    file = std::fopen(path.c_str(), "w");
    if (!file)
        return false;
    std::fputs("# recorded input: FRAME EVENT ARGS\n", file);
    std::fflush(file);
    return true;
}

void InputRecorder::close() {
    if (!file)
        return;
    std::fclose(file);
    file = nullptr;
}

void InputRecorder::write(InputReplay::Kind kind, int key, int button, int dx, int dy) {
    if (!file)
        return;
    InputReplay::Event event = {};
    event.frame = automation.frameNumber;
    event.kind = kind;
    event.key = key;
    event.button = button;
    event.dx = dx;
    event.dy = dy;
    std::fputs((InputReplay::formatLine(event) + "\n").c_str(), file);
    // A run that ends in a crash or is killed is the one worth replaying.
    std::fflush(file);
}

void InputRecorder::sawKeyDown(int key) {
    write(InputReplay::DOWN, key, 0, 0, 0);
}

void InputRecorder::sawKeyUp(int key) {
    write(InputReplay::UP, key, 0, 0, 0);
}

void InputRecorder::sawButtonDown(int buttonMask) {
    write(InputReplay::PRESS, 0, buttonMask, 0, 0);
}

void InputRecorder::sawButtonUp(int buttonMask) {
    write(InputReplay::RELEASE, 0, buttonMask, 0, 0);
}

void InputRecorder::sawMotion(int dxPixels, int dyPixels) {
    write(InputReplay::MOVE, 0, 0, dxPixels, dyPixels);
}

void InputRecorder::sawFocusLost() {
    write(InputReplay::UNFOCUS, 0, 0, 0, 0);
}
