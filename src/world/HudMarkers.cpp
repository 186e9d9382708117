/*
 * Keeps pools of MARKED_ENEMY_LIMIT brackets, each with a range caption as its child, and as many
 * edge arrows. The constructor makes them and adds them to the overlay, and the destructor
 * destroys them. The wingman mark and the wave plate are only looked up by name, moved and shown.
 * Each place() resets both use counts and hands the next free bracket or arrow to each flying
 * invader, in the order of level.enemies. It then hides the unused rest, places the wingman mark
 * and writes the wave line; invaders beyond a pool's size go unmarked that step.
 */
#include "world/HudMarkers.h"

#include "ships/EnemyShip.h"
#include "ships/EnemyTypes.h"
#include "ships/MainShip.h"
#include "ships/PartnerShip.h"
#include "world/HudElements.h"
#include "world/Level.h"
#include "world/Missions.h"

#include <OgreBorderPanelOverlayElement.h>
#include <OgreEntity.h>
#include <OgreOverlay.h>
#include <OgreOverlayContainer.h>
#include <OgreSceneNode.h>
#include <OgreTextAreaOverlayElement.h>

#include <cmath>
#include <cstdio>

// In HUD units. A bracket's corners are a fixed size, so a small bracket is all corners and a
// large one opens out between them; the smallest still shows on a far speck.
static const float BRACKET_CORNER = 150.0f;
// Together with BRACKET_MAX_HALF this bounds each half size of a bracket to 260 through 3500, so a
// bracket is at most 7000 across.
static const float BRACKET_MIN_HALF = 260.0f;
static const float BRACKET_MAX_HALF = 3500.0f;
static const float RANGE_CHAR_HEIGHT = 280.0f;
static const float RANGE_GAP = 30.0f; // between the bracket and its range
static const float RANGE_WIDTH = 1200.0f;
static const float RANGE_ROUNDING = 10.0f; // world units
static const float ARROW_SIZE = 560.0f;
static const float ARROW_MARGIN = 330.0f; // from the screen's edge to the arrow's centre
static const char* const RANGE_FONT = "Tholm/Font";
static const Ogre::ColourValue RANGE_COLOUR(1.0f, 0.92f, 0.7f);
// An axis-aligned box has eight corners, as getAllCorners returns them.
static const int BOX_CORNERS = 8;

// The corner picture's quarters: each corner cell shows its own, the edges the empty middle.
struct BorderCell {
    // A pointer to one of the border panel's UV setters, so each table row sets one cell.
    void (Ogre::BorderPanelOverlayElement::*set)(Ogre::Real, Ogre::Real, Ogre::Real, Ogre::Real);
    float u1, v1, u2, v2;
};

static const BorderCell bracketCells[] = {
    {&Ogre::BorderPanelOverlayElement::setTopLeftBorderUV, 0.0f, 0.0f, 0.5f, 0.5f},
    {&Ogre::BorderPanelOverlayElement::setTopRightBorderUV, 0.5f, 0.0f, 1.0f, 0.5f},
    {&Ogre::BorderPanelOverlayElement::setBottomLeftBorderUV, 0.0f, 0.5f, 0.5f, 1.0f},
    {&Ogre::BorderPanelOverlayElement::setBottomRightBorderUV, 0.5f, 0.5f, 1.0f, 1.0f},
    {&Ogre::BorderPanelOverlayElement::setTopBorderUV, 0.45f, 0.45f, 0.55f, 0.55f},
    {&Ogre::BorderPanelOverlayElement::setBottomBorderUV, 0.45f, 0.45f, 0.55f, 0.55f},
    {&Ogre::BorderPanelOverlayElement::setLeftBorderUV, 0.45f, 0.45f, 0.55f, 0.55f},
    {&Ogre::BorderPanelOverlayElement::setRightBorderUV, 0.45f, 0.45f, 0.55f, 0.55f},
};

void hullCorners(const EnemyShip& enemy, Ogre::Vector3 corners[BOX_CORNERS]) {
    const Ogre::AxisAlignedBox& box = enemy.shipEntity->getBoundingBox();
    const Ogre::AxisAlignedBox::Corners local = box.getAllCorners();
    // The node's derived transform, so the parents' scale and rotation apply as well as the node's
    // own.
    const Ogre::Affine3& transform = enemy.shipNode->_getFullTransform();
    for (int i = 0; i < BOX_CORNERS; ++i)
        corners[i] = transform * local[i];
}

static std::string arrowMaterial(const char* prefix, int direction) {
    // Example: the enemy prefix with direction 4 gives "Tholm/EnemyArrow4".
    return prefix + std::to_string(direction);
}

static Ogre::BorderPanelOverlayElement* makeBracket(int index) {
    const std::string name = BRACKET_ELEMENT_PREFIX + std::to_string(index);
    auto* bracket = static_cast<Ogre::BorderPanelOverlayElement*>(
        makeMarkElement("BorderPanel", name, 2 * BRACKET_MIN_HALF, 2 * BRACKET_MIN_HALF));
    bracket->setTransparent(true);
    bracket->setBorderSize(BRACKET_CORNER);
    bracket->setBorderMaterialName(bracketMaterials[BRACKET_ENEMY]);
    for (const BorderCell& cell : bracketCells)
        (bracket->*cell.set)(cell.u1, cell.v1, cell.u2, cell.v2);
    return bracket;
}

static Ogre::OverlayElement* makeRange(Ogre::BorderPanelOverlayElement* bracket) {
    auto* range = static_cast<Ogre::TextAreaOverlayElement*>(makeMarkElement(
        "TextArea", bracket->getName() + BRACKET_RANGE_SUFFIX, RANGE_WIDTH, RANGE_CHAR_HEIGHT));
    // Bottom alignment makes y count from the bracket's bottom edge, so the range sits RANGE_GAP
    // below the bracket whatever its size, horizontally centred on it.
    range->setVerticalAlignment(Ogre::GVA_BOTTOM);
    range->setPosition(0, RANGE_GAP);
    range->setFontName(RANGE_FONT);
    range->setCharHeight(RANGE_CHAR_HEIGHT);
    range->setAlignment(Ogre::TextAreaOverlayElement::Center);
    range->setColour(RANGE_COLOUR);
    // Shown here and added as the bracket's child, it appears and hides with its bracket and is
    // never added to the overlay directly.
    range->show();
    bracket->addChild(range);
    return range;
}

HudMarkers::HudMarkers(Ogre::Overlay* overlay)
    : overlay(overlay), friendMark(hudElement(FRIEND_MARK_ELEMENT)),
      wavePlate(hudElement(WAVE_PLATE_ELEMENT)), waveLine(hudElement(WAVE_LINE_ELEMENT)) {
    for (int i = 0; i < MARKED_ENEMY_LIMIT; ++i) {
        brackets[i] = makeBracket(i);
        ranges[i] = makeRange(brackets[i]);
        overlay->add2D(brackets[i]);
        const std::string arrowName = EDGE_ARROW_ELEMENT_PREFIX + std::to_string(i);
        arrows[i] =
            static_cast<Ogre::OverlayContainer*>(makeMarkElement("Panel", arrowName, ARROW_SIZE, ARROW_SIZE));
        // A panel lays out its picture's corners only when it is set up with a material; one
        // made bare inside a HUD already on screen would draw nothing, whatever it is given later.
        arrows[i]->setMaterialName(arrowMaterial(ENEMY_ARROW_MATERIAL_PREFIX, 0));
        overlay->add2D(arrows[i]);
    }
    // Besides the pool, hide() also hides the wingman mark and the wave plate, which come from the
    // overlay scripts.
    hide();
}

HudMarkers::~HudMarkers() {
    // Each bracket leaves the overlay and lets go of its range caption before either is destroyed;
    // each arrow leaves the overlay before it is destroyed.
    for (int i = 0; i < MARKED_ENEMY_LIMIT; ++i) {
        overlay->remove2D(brackets[i]);
        brackets[i]->removeChild(ranges[i]->getName());
        destroyMarkElement(ranges[i]);
        destroyMarkElement(brackets[i]);
        overlay->remove2D(arrows[i]);
        destroyMarkElement(arrows[i]);
    }
}

void HudMarkers::place(const Level& level, const HudLens& lens, const EnemyShip* target) {
    // Both counts restart each step and slots are reused in enemy order, so a given bracket can
    // mark a different invader from one step to the next.
    bracketsUsed = 0;
    arrowsUsed = 0;
    const Ogre::Vector3 player = level.mainShip->shipNode->getPosition();
    for (const auto& enemy : level.enemies) {
        if (enemy->lifeState != SHIP_FLYING || !enemy->shipNode)
            continue;
        // Range is measured from the player ship, not from the camera.
        const float range = player.distance(enemy->shipNode->getPosition());
        markEnemy(*enemy, range, lens, enemy.get() == target);
    }
    // Slots beyond what this step used are hidden; placeBracket or placeArrow showed the ones
    // used.
    for (int i = bracketsUsed; i < MARKED_ENEMY_LIMIT; ++i)
        showElement(brackets[i], false);
    for (int i = arrowsUsed; i < MARKED_ENEMY_LIMIT; ++i)
        showElement(arrows[i], false);
    placeFriend(level, lens);
    showWave(level);
}

void HudMarkers::hide() {
    for (int i = 0; i < MARKED_ENEMY_LIMIT; ++i) {
        showElement(brackets[i], false);
        showElement(arrows[i], false);
    }
    showElement(friendMark, false);
    showElement(wavePlate, false);
}

void HudMarkers::markEnemy(const EnemyShip& enemy, float range, const HudLens& lens, bool target) {
    const ScreenSpot spot = spotOf(lens, enemy.shipNode->getPosition());
    // An invader on screen takes a bracket, and one off screen, behind the camera included, takes
    // an arrow. The two pools fill separately, so up to 16 of each can show.
    if (spot.onScreen && bracketsUsed < MARKED_ENEMY_LIMIT)
        placeBracket(enemy, spot, range, lens, target);
    else if (!spot.onScreen && arrowsUsed < MARKED_ENEMY_LIMIT)
        placeArrow(enemy, spot, lens);
}

void HudMarkers::placeBracket(const EnemyShip& enemy, const ScreenSpot& spot, float range,
                              const HudLens& lens, bool target) {
    Ogre::BorderPanelOverlayElement* bracket = brackets[bracketsUsed];
    Ogre::OverlayElement* caption = ranges[bracketsUsed];
    ++bracketsUsed;
    Ogre::Vector3 corners[BOX_CORNERS];
    hullCorners(enemy, corners);
    HudPoint half;
    // boxAround fails when any hull corner is not ahead of the camera, and the bracket then takes
    // the largest size.
    if (!boxAround(lens, corners, BOX_CORNERS, spot.at, BRACKET_MIN_HALF, &half))
        half = {BRACKET_MAX_HALF, BRACKET_MAX_HALF};
    // Each half is clamped to 3500, so a ship that fills the view still gets a bracket of at most
    // 7000 by 7000.
    bracket->setDimensions(2 * std::fmin(half.x, BRACKET_MAX_HALF), 2 * std::fmin(half.y, BRACKET_MAX_HALF));
    centreAt(bracket, spot.at);
    const bool boss = enemy.type->commander;
    const BracketLook look = boss ? (target ? BRACKET_BOSS_TARGET : BRACKET_BOSS)
                                  : (target ? BRACKET_ENEMY_TARGET : BRACKET_ENEMY);
    if (bracket->getBorderMaterialName() != bracketMaterials[look])
        bracket->setBorderMaterialName(bracketMaterials[look]);
    // Example: 1234.6 units is 123.46 tens, rounded to 123 and shown as 1230.
    const long rounded = std::lround(range / RANGE_ROUNDING) * static_cast<long>(RANGE_ROUNDING);
    caption->setCaption(std::to_string(rounded));
    showElement(bracket, true);
}

void HudMarkers::placeArrow(const EnemyShip& enemy, const ScreenSpot& spot, const HudLens& lens) {
    Ogre::OverlayContainer* arrow = arrows[arrowsUsed];
    ++arrowsUsed;
    const char* prefix = enemy.type->commander ? BOSS_ARROW_MATERIAL_PREFIX : ENEMY_ARROW_MATERIAL_PREFIX;
    // Example: an invader due right of the view's centre has toward (1, 0), direction index 4, and
    // the arrow picture ending in 4.
    const std::string material = arrowMaterial(prefix, directionIndex(spot.toward, EDGE_ARROW_DIRECTIONS));
    if (arrow->getMaterialName() != material)
        arrow->setMaterialName(material);
    // edgePoint keeps the arrow's centre ARROW_MARGIN inside the nearer screen edge along that
    // direction.
    centreAt(arrow, edgePoint(lens, spot.toward, ARROW_MARGIN));
    showElement(arrow, true);
}

void HudMarkers::placeFriend(const Level& level, const HudLens& lens) {
    const PartnerShip* wingman = level.partnerShip;
    // A missing wingman, one no longer flying, or one without a node hides the mark.
    if (!wingman || wingman->lifeState != SHIP_FLYING || !wingman->shipNode) {
        showElement(friendMark, false);
        return;
    }
    // currentPosition brings the node up to date first and reads its derived world position.
    const ScreenSpot spot = spotOf(lens, currentPosition(wingman->shipNode));
    centreAt(friendMark, spot.at);
    showElement(friendMark, spot.onScreen);
}

void HudMarkers::showWave(const Level& level) {
    int left = 0;
    for (const auto& enemy : level.enemies) {
        // Every flying invader counts here, with or without a node, unlike in place().
        if (enemy->lifeState == SHIP_FLYING)
            ++left;
    }
    char line[64];
    // The caption is English or Italian by level.flow.english; snprintf cuts it to fit the 64-byte
    // buffer.
    std::snprintf(line, sizeof line,
                  level.flow.english ? "WAVE %d/%d   ENEMIES %d" : "ONDATA %d/%d   NEMICI %d",
                  level.waveCounter, WAVES_PER_MISSION, left);
    waveLine->setCaption(line);
    showElement(wavePlate, true);
}
