/*
 * Turns falls in the player's energy into a fading edge flash. show() is called once a step and
 * starts a flash of HIT_FLASH_STEPS steps whenever energy drops. wear() swaps the flash picture
 * only when its level changes.
 */
#include "world/HudFlash.h"

#include "world/HudElements.h"
#include "world/HudMarks.h"

#include <OgreOverlayElement.h>

#include <algorithm>
#include <cmath>
#include <string>

// A graze on a whole hull still shows; a hit on a wreck fills the edges.
static const float FLASH_LEAST = 0.45f;
static const float FLASH_BY_DAMAGE = 0.55f;

float hitFlashStrength(float energyShare) {
    // Example: half the energy left gives damage 0.5 and strength 0.45 + 0.275 = 0.725, which
    // hitFlashLevel rounds up to picture 5 of 6.
    const float damage = 1.0f - std::clamp(energyShare, 0.0f, 1.0f);
    return FLASH_LEAST + FLASH_BY_DAMAGE * damage;
}

int hitFlashLevel(float strength) {
    const int level = static_cast<int>(std::ceil(strength * HIT_FLASH_LEVELS));
    return std::clamp(level, 0, HIT_FLASH_LEVELS);
}

HudFlash::HudFlash() : flash(hudElement(HIT_FLASH_ELEMENT)) {
    hide();
}

void HudFlash::show(int energy, int fullEnergy) {
    // lastEnergy starts at -1, so the first step only records the energy; hide() keeps it. A
    // fullEnergy of 0 counts as a wrecked hull, giving full strength.
    if (lastEnergy >= 0 && energy < lastEnergy) {
        strength = hitFlashStrength(fullEnergy > 0 ? static_cast<float>(energy) / fullEnergy : 0.0f);
        stepsLeft = HIT_FLASH_STEPS;
    }
    lastEnergy = energy;
    if (stepsLeft <= 0) {
        wear(0);
        return;
    }
    // Strength fades linearly with the steps left: 0.725 at 12 of 24 steps is 0.3625, which is
    // picture 3.
    wear(hitFlashLevel(strength * stepsLeft / HIT_FLASH_STEPS));
    --stepsLeft;
}

void HudFlash::hide() {
    stepsLeft = 0;
    shownLevel = 0;
    showElement(flash, false);
}

void HudFlash::wear(int level) {
    if (level == shownLevel)
        return;
    shownLevel = level;
    // Level 0 hides the element and leaves its last material in place.
    if (level > 0)
        flash->setMaterialName(HIT_FLASH_MATERIAL_PREFIX + std::to_string(level));
    showElement(flash, level > 0);
}
