#pragma once
// The key listener: a key held is a held action (flying), a key clicked is a command (pause, the
// menu, skipping, quitting); the binding table says which. While the options wait for a key to
// bind, the next key pressed goes to them as it is.
#include "platform/InputEvents.h"

class Controls;

class Keyboard : public KeyListener {
public:
    explicit Keyboard(Controls* controls) : controls(controls) {}

    void keyClicked(KeyEvent* event) override;
    void keyPressed(KeyEvent* event) override;
    void keyReleased(KeyEvent* event) override;

    Controls* controls;

private:
    // The key just caught: its click is part of the press that was caught, not a command.
    int caughtKey = 0; // none, KC_UNASSIGNED
};
