#pragma once
// Writes every action the controls receive, by frame, as lines the input replay reads back:
// replaying the file with the same frame time plays the same game. Whatever the device (keys,
// mouse, pad, the autopilot), a replay delivers exactly what was delivered: held actions with
// how they were taken, commands, pointer travel in pixels and the window size it was measured
// against.
#include "input/Controls.h"
#include "replay/InputReplay.h"

#include <cstdio>
#include <string>

class InputRecorder : public ControlsObserver {
public:
    ~InputRecorder() override;

    // False when the file cannot be written.
    bool open(const std::string& path, const RecordedSettings& settings);
    // The size pointer travel is measured against when the recording starts.
    void startWindow(int width, int height);
    // False, with the reason, when any write failed (a full disk, the file gone): the recording
    // cannot be trusted.
    bool close(std::string* failure);

    void sawHold(Action action, HoldKind kind) override;
    void sawDrop(Action action, HoldKind kind) override;
    void sawCommand(Action action) override;
    void sawSteer(int dxPixels, int dyPixels) override;
    void sawFocusLost() override;
    void sawWindowSize(int width, int height) override;
    // Written as the key itself: replayed, it is caught again the same way.
    void sawKeyCaught(int key) override;

private:
    void write(const InputReplay::Event& event);
    void writeHeld(InputReplay::Kind line, Action action, HoldKind kind);
    void put(const std::string& text);

    FILE* file = nullptr;
    std::string writeFailure; // the first failed write's reason
};
