#pragma once
// Being hit shows: a short red flash at the edges of the view, the stronger the weaker the hull.
// It watches the player's energy step by step and fades through the flash pictures.

namespace Ogre {
class OverlayElement;
}

// A hit's flash lasts this many steps.
const int HIT_FLASH_STEPS = 24;

// How strong a hit's flash starts, 0 to 1, with this share of the full energy left after it.
float hitFlashStrength(float energyShare);

// The flash picture for a strength, 0 for none.
int hitFlashLevel(float strength);

class HudFlash {
public:
    HudFlash();

    // One step: a fall in energy since the last step starts a flash.
    void show(int energy, int fullEnergy);
    void hide();

private:
    void wear(int level);

    Ogre::OverlayElement* flash;
    int lastEnergy = -1; // none seen yet
    int stepsLeft = 0;
    float strength = 0;
    int shownLevel = 0;
};
