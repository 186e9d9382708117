/*
 * Renders the effects sheet at half size on a four-column grid, in four rows: two explosion
 * templates at four moments each, each fighter's thrusters, then each fighter's view after
 * thrusting. Each explosion panel builds an EffectScene that owns a scene node and its particle
 * systems. The panel steps them by hand at 1/60 s, aims the sheet engine's camera and renders; the
 * scene is torn down when the panel returns. Controller time is frozen and the mission overlay
 * hidden before any panel is drawn.
 */
#include "EffectPanels.h"

#include "ContactSheet.h"
#include "PlayerShip.h"
#include "SheetEngine.h"
#include "ships/ShipTypes.h"
#include "world/Missions.h"

#include <Ogre.h>
#include <OgreOverlay.h>
#include <OgreOverlayManager.h>

#include <string>
#include <vector>

namespace {

const char* const MISSION_OVERLAY = "Tholm/TholmMission";
const char* const EXPLOSIONS[] = {"explosion", "explosionBlu"};
const float EXPLOSION_MOMENTS[] = {0.1f, 0.5f, 1.0f, 1.8f};
const int COLUMNS = 4;
const int PANEL_WIDTH = 800;
const int PANEL_HEIGHT = 600;
const float PANEL_SCALE = 0.5f;
const int GAP = 10;
// Every particle update uses this fixed step, so a given number of seconds always comes to the
// same number of steps.
const float FRAME_TIME = 1.0f / 60;
const float SKY_BOX_DISTANCE = 50;
const Ogre::Vector3 EXPLOSION_VIEW(40, 30, 170);
const float THRUSTER_RUN = 1.0f; // seconds before the picture
const float DUST_RUN = 3.0f;     // seconds of thrust before the picture
// Behind, above and beside the ship, in the ship's bounding radii.
const Ogre::Vector3 THRUSTER_VIEW(0.9f, 0.6f, 1.6f);

class EffectScene {
public:
    explicit EffectScene(SheetEngine& sheetEngine) : engine(sheetEngine) {}

    // Each system is detached from its node before it is destroyed, and then the scene's root node
    // and its children are removed.
    ~EffectScene() {
        for (Ogre::ParticleSystem* system : systems) {
            system->detachFromParent();
            engine.sceneManager->destroyParticleSystem(system);
        }
        engine.sceneManager->getRootSceneNode()->removeAndDestroyChild(root);
    }

    Ogre::ParticleSystem* add(Ogre::ParticleSystem* system, Ogre::SceneNode* node) {
        node->attachObject(system);
        systems.push_back(system);
        return system;
    }

    void run(float seconds) {
        // For 0.1 s this takes about six steps, and for 1.8 s about 108; the float sum can add one
        // more step.
        for (float elapsed = 0; elapsed < seconds; elapsed += FRAME_TIME)
            step();
    }

    void step() {
        // Refreshes node transforms first, so that the systems emit from their nodes' current
        // world positions.
        engine.sceneManager->getRootSceneNode()->_update(true, false);
        for (Ogre::ParticleSystem* system : systems)
            system->_update(FRAME_TIME);
    }

    void look(const Ogre::Vector3& from, const Ogre::Vector3& at) {
        engine.cameraNode->setPosition(from);
        engine.cameraNode->lookAt(at, Ogre::Node::TS_WORLD);
    }

    SheetEngine& engine;
    // Initialised from engine, so engine must stay declared before root.
    Ogre::SceneNode* root = engine.sceneManager->getRootSceneNode()->createChildSceneNode();
    std::vector<Ogre::ParticleSystem*> systems;
};

// Particle systems need distinct names. The counter is shared by all templates, so repeated panels
// get names such as "explosion1", then "explosion2", and so on.
std::string uniqueName(const char* base) {
    static int serial = 0;
    return std::string(base) + std::to_string(++serial);
}

Ogre::Image explosionAt(SheetEngine& engine, const char* templateName, float seconds) {
    EffectScene scene(engine);
    scene.add(engine.sceneManager->createParticleSystem(uniqueName(templateName), templateName), scene.root);
    scene.run(seconds);
    scene.look(EXPLOSION_VIEW, Ogre::Vector3::ZERO);
    return engine.render(PANEL_WIDTH, PANEL_HEIGHT);
}

Ogre::Image thrusters(SheetEngine& engine, const ShipType& type) {
    PlayerShip ship(engine, type);
    ship.burn(THRUSTER_RUN);
    const Ogre::AxisAlignedBox bounds = ship.hullBounds();
    // Half the diagonal of the hull's box. THRUSTER_VIEW is scaled by it, so a radius of 10 puts
    // the camera at the centre plus (9, 6, 16), whatever the fighter's size.
    const float radius = bounds.getHalfSize().length();
    engine.cameraNode->setPosition(bounds.getCenter() + THRUSTER_VIEW * radius);
    engine.cameraNode->lookAt(bounds.getCenter(), Ogre::Node::TS_WORLD);
    return engine.render(PANEL_WIDTH, PANEL_HEIGHT);
}

// The player's own view after some seconds of thrust.
Ogre::Image spaceDust(SheetEngine& engine, const ShipType& type) {
    PlayerShip ship(engine, type);
    // Thrust moves the ship for 3 s. The burn then adds one more second of effect steps without
    // moving it.
    ship.thrust(DUST_RUN);
    ship.burn(THRUSTER_RUN);
    ship.lookFromPlayersCamera();
    return engine.render(PANEL_WIDTH, PANEL_HEIGHT);
}

} // namespace

void drawEffectsSheet(SheetEngine& engine, const std::string& path) {
    // A time factor of zero stops controller-driven animation, so only the hand-run steps change
    // the picture.
    Ogre::ControllerManager::getSingleton().setTimeFactor(0);
    Ogre::OverlayManager::getSingleton().getByName(MISSION_OVERLAY)->hide();
    engine.sceneManager->setSkyBox(true, findMission(FIRST_MISSION)->skyBox, SKY_BOX_DISTANCE);

    const int panelWidth = static_cast<int>(PANEL_WIDTH * PANEL_SCALE);
    const int panelHeight = static_cast<int>(PANEL_HEIGHT * PANEL_SCALE);
    const int rows = 4;
    // The panels are 400 by 300, so the sheet is 10 + 4 × 410 = 1650 wide and 10 + 4 × 310 = 1250
    // high.
    ContactSheet sheet(GAP + COLUMNS * (panelWidth + GAP), GAP + rows * (panelHeight + GAP));
    auto place = [&](const Ogre::Image& panel, int row, int column) {
        sheet.place(panel, GAP + column * (panelWidth + GAP), GAP + row * (panelHeight + GAP), PANEL_SCALE);
    };
    int row = 0;
    for (const char* explosion : EXPLOSIONS) {
        int column = 0;
        for (float moment : EXPLOSION_MOMENTS)
            place(explosionAt(engine, explosion, moment), row, column++);
        ++row;
    }
    // Each ship type takes the column of its index, so the grid holds up to COLUMNS of them.
    for (size_t i = 0; i < shipTypeCount; ++i)
        place(thrusters(engine, shipTypes[i]), row, static_cast<int>(i));
    ++row;
    for (size_t i = 0; i < shipTypeCount; ++i)
        place(spaceDust(engine, shipTypes[i]), row, static_cast<int>(i));
    sheet.save(path);
}
