#pragma once
// Writes every input event the game receives, by frame, as lines the input replay reads back:
// replaying the file with the same frame time plays the same game. Presses and releases are
// written apart (down/up, press/release) and motion in the pixels the event processor was
// given, so a replay delivers exactly what was delivered.
#include "app/InputReplay.h"
#include "platform/EventProcessor.h"

#include <cstdio>
#include <string>

class InputRecorder : public InputObserver {
public:
    ~InputRecorder() override;

    // False when the file cannot be written.
    bool open(const std::string& path);
    void close();

    void sawKeyDown(int key) override;
    void sawKeyUp(int key) override;
    void sawButtonDown(int buttonMask) override;
    void sawButtonUp(int buttonMask) override;
    void sawMotion(int dxPixels, int dyPixels) override;
    void sawFocusLost() override;

private:
    void write(InputReplay::Kind kind, int key, int button, int dx, int dy);

    FILE* file = nullptr;
};
