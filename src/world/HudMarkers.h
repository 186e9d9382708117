#pragma once
// The HUD's marks for finding the fight: a bracket round every invader on screen with its range
// under it (the enemy commander's in his own colour, the lead mark's target brighter), an arrow
// on the screen's edge for every invader off it, pointing the shortest way to turn toward it,
// the wingman's mark, and a line with the wave and the invaders left. Made with the HUD in its
// overlay, placed every step of flight, gone with the HUD.
#include "ships/EnemyFleet.h"
#include "world/HudMarks.h"
#include "world/HudProjection.h"

namespace Ogre {
class BorderPanelOverlayElement;
class Overlay;
class OverlayContainer;
class OverlayElement;
} // namespace Ogre
class EnemyShip;
class Level;

// The invader's visible hull, as the box of its mesh turned and scaled with its node.
void hullCorners(const EnemyShip& enemy, Ogre::Vector3 corners[8]);

class HudMarkers {
public:
    explicit HudMarkers(Ogre::Overlay* overlay);
    ~HudMarkers();
    HudMarkers(const HudMarkers&) = delete;
    HudMarkers& operator=(const HudMarkers&) = delete;

    // target: the invader the lead mark is on, or null.
    void place(const Level& level, const HudLens& lens, const EnemyShip* target);
    void hide();
    // What the last place() marked.
    int bracketsShown() const { return bracketsUsed; }
    int arrowsShown() const { return arrowsUsed; }

private:
    void markEnemy(const EnemyShip& enemy, float range, const HudLens& lens, bool target);
    void placeBracket(const EnemyShip& enemy, const ScreenSpot& spot, float range, const HudLens& lens,
                      bool target);
    void placeArrow(const EnemyShip& enemy, const ScreenSpot& spot, const HudLens& lens);
    void placeFriend(const Level& level, const HudLens& lens);
    void showWave(const Level& level);

    Ogre::Overlay* overlay;
    Ogre::BorderPanelOverlayElement* brackets[MARKED_ENEMY_LIMIT];
    Ogre::OverlayElement* ranges[MARKED_ENEMY_LIMIT];
    Ogre::OverlayContainer* arrows[MARKED_ENEMY_LIMIT];
    Ogre::OverlayElement* friendMark;
    Ogre::OverlayElement* wavePlate;
    Ogre::OverlayElement* waveLine;
    int bracketsUsed = 0;
    int arrowsUsed = 0;
};
