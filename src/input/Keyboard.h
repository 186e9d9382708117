#pragma once
// The key listener. For flying it records which control keys are held; everything else it maps a
// key click to its action: pause, the menu's actions, skipping the introduction, quitting.
#include "platform/InputEvents.h"

class Keyboard : public KeyListener {
public:
    void keyClicked(KeyEvent* event) override;
    void keyPressed(KeyEvent* event) override;
    void keyReleased(KeyEvent* event) override;

    bool quit = false;
    bool thrustKey = false;
    bool rollLeftKey = false;
    bool rollRightKey = false;
    bool laserKey = false;
    bool missileKey = false;
    bool leftKey = false;
    bool rightKey = false;
    bool upKey = false;
    bool downKey = false;

    // A cut-scene takes the controls: every held flight key counts as released.
    void releaseFlightKeys();

private:
    void setHeldKey(int key, bool held);
};
