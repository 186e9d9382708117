#pragma once
// The key listener: a key held is a held action (flying), a key clicked is a command (pause, the
// menu, skipping, quitting); the binding table says which.
#include "platform/InputEvents.h"

class Controls;

class Keyboard : public KeyListener {
public:
    explicit Keyboard(Controls* controls) : controls(controls) {}

    void keyClicked(KeyEvent* event) override;
    void keyPressed(KeyEvent* event) override;
    void keyReleased(KeyEvent* event) override;

    Controls* controls;
};
