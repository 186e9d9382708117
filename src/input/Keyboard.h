#pragma once
// The key listener. For flying it records which control keys are held; everything else (pause,
// the main menu, skipping the introduction, quitting) it does at once on a key click.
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

private:
    void setHeldKey(int key, bool held);
    void menuKey(int key);
    void toggleAutosave();
    void toggleLanguage();
    void startGame();
    void continueGame();
    void skipIntroduction();
};

// Start and Continue: the menu goes, the story overlay comes, the presentation scene is cleared.
void leavePresentation();
