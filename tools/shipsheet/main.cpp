// Renders the nine ships into one contact sheet: each from three angles under the missions'
// lights, and the player's fighters also through their chase camera, as the player sees them
// (the cross marks the view's centre); the invaders instead head-on, as they come at the player.
// Usage, from the game folder (it reads plugins.cfg and resources.cfg there), under a display:
//   shipsheet <sheet.png>
#include "PixelFont.h"
#include "SheetImage.h"
#include "ShipStage.h"

#include <Ogre.h>

#include <cstdio>
#include <sstream>

// Four cells of 320 × 240 make a row 1280 pixels wide; with its label band a row is 22 + 240 = 262
// pixels tall.
static const int CELL_WIDTH = 320;
static const int CELL_HEIGHT = 240; // the game's 4:3
static const int COLUMNS = 4;
static const int LABEL_HEIGHT = 22;
static const int LABEL_SCALE = 2;
static const int CROSS_SIZE = 9;
static const Rgb SHEET_BACKGROUND = {8, 8, 14};
static const Rgb LABEL_COLOUR = {220, 220, 230};
static const Rgb CROSS_COLOUR = {90, 255, 120};
static const Ogre::ColourValue SPACE(0.02f, 0.02f, 0.05f);
static const float FRAMING = 1.3f; // of the view the ship's bounding sphere fills
static const float CRUISE_SECONDS = 0.5f;

// The missions' lights.
static const Ogre::ColourValue MISSION_AMBIENT(0.95f, 0.95f, 0.95f, 1.0f);
static const Ogre::Vector3 LIGHT1_POSITION(5000, 200, 0);
static const Ogre::Vector3 LIGHT2_POSITION(-5000, -200, 0);

struct ViewAngle {
    // Weights along the ship's nose, its right side and world up; aimAt normalises their sum, so
    // only the ratios matter.
    float nose; // components of the direction from the ship to the eye
    float right;
    float up;
};

// A quarter from ahead, the flank, and a quarter from behind and above; the fourth column is the
// chase camera for the player's fighters and this head-on view for the invaders.
static const ViewAngle VIEW_ANGLES[] = {{0.8f, 0.6f, 0.45f}, {0.05f, 1.0f, 0.12f}, {-0.7f, 0.25f, 0.75f}};
static const ViewAngle HEAD_ON = {1.0f, 0.08f, 0.18f};

struct Engine {
    Ogre::Root* root = nullptr;
    Ogre::RenderWindow* window = nullptr;
    Ogre::SceneManager* sceneManager = nullptr;
    Ogre::TexturePtr cell;
};

static void openEngine(Engine& engine) {
    // The log manager is created before Root, so Root logs into shipsheet.log through it.
    Ogre::LogManager* log = new Ogre::LogManager();
    log->createLog("shipsheet.log", true, false, false);
    engine.root = new Ogre::Root("plugins.cfg", "", "");
    // OpenGL in a 640 × 480 window; every cell is drawn into the off-screen texture made below,
    // not into the window.
    Ogre::RenderSystem* renderSystem = engine.root->getRenderSystemByName("OpenGL Rendering Subsystem");
    renderSystem->setConfigOption("Full Screen", "No");
    renderSystem->setConfigOption("Video Mode", "640 x 480");
    engine.root->setRenderSystem(renderSystem);
    engine.window = engine.root->initialise(true, "shipsheet");

    Ogre::ConfigFile resources;
    resources.load("resources.cfg");
    auto& groups = Ogre::ResourceGroupManager::getSingleton();
    // Each section of resources.cfg becomes a resource group, and each entry is a type and
    // location pair.
    for (const auto& section : resources.getSettingsBySection())
        for (const auto& location : section.second)
            groups.addResourceLocation(location.second, location.first, section.first);
    groups.initialiseAllResourceGroups();

    engine.sceneManager = engine.root->createSceneManager();
    // Ambient light plus two lights far out on either side along x.
    engine.sceneManager->setAmbientLight(MISSION_AMBIENT);
    engine.sceneManager->getRootSceneNode()
        ->createChildSceneNode(LIGHT1_POSITION)
        ->attachObject(engine.sceneManager->createLight("Light1"));
    engine.sceneManager->getRootSceneNode()
        ->createChildSceneNode(LIGHT2_POSITION)
        ->attachObject(engine.sceneManager->createLight("Light2"));

    // One 320 × 240 RGBA render target with no mipmaps and 4× antialiasing, reused for every cell.
    engine.cell = Ogre::TextureManager::getSingleton().createManual(
        "SheetCell", Ogre::ResourceGroupManager::DEFAULT_RESOURCE_GROUP_NAME, Ogre::TEX_TYPE_2D, CELL_WIDTH,
        CELL_HEIGHT, 0, Ogre::PF_BYTE_RGBA, Ogre::TU_RENDERTARGET, nullptr, false, 4);
}

// Renders through camera into the sheet at (x, y).
static void renderCell(Engine& engine, Ogre::Camera* camera, SheetImage& sheet, int x, int y) {
    Ogre::RenderTexture* target = engine.cell->getBuffer()->getRenderTarget();
    // Only one viewport at a time: the camera changes from cell to cell, and the viewport added
    // here is removed again at the end.
    target->removeAllViewports();
    Ogre::Viewport* viewport = target->addViewport(camera);
    viewport->setBackgroundColour(SPACE);
    viewport->setOverlaysEnabled(false);
    // The aspect is set for whichever camera comes in, the sheet's own or a stage's chase camera.
    camera->setAspectRatio(static_cast<float>(CELL_WIDTH) / CELL_HEIGHT);
    target->update();
    // The rendered frame is read back as RGBA bytes, rows top to bottom, and pasted into the
    // sheet.
    std::vector<uint8_t> pixels(CELL_WIDTH * CELL_HEIGHT * 4);
    const Ogre::PixelBox box(CELL_WIDTH, CELL_HEIGHT, 1, Ogre::PF_BYTE_RGBA, pixels.data());
    target->copyContentsToMemory(Ogre::Box(0, 0, CELL_WIDTH, CELL_HEIGHT), box);
    sheet.paste(x, y, CELL_WIDTH, CELL_HEIGHT, pixels.data());
    target->removeAllViewports();
}

// A camera that frames the stage's ship from the given angle.
static void aimAt(Ogre::Camera* camera, const ShipStage& stage, const ViewAngle& angle) {
    const Ogre::AxisAlignedBox bounds = stage.worldBounds();
    const Ogre::Vector3 centre = bounds.getCenter();
    // Half the box's diagonal is the radius of a sphere round the whole box.
    const float radius = bounds.getHalfSize().length();
    const Ogre::Vector3 nose = stage.nose();
    // The right side of the nose in the horizontal plane, so the view weights follow the ship's
    // heading while up stays world up.
    const Ogre::Vector3 right = nose.crossProduct(Ogre::Vector3::UNIT_Y).normalisedCopy();
    const Ogre::Vector3 towardEye =
        (nose * angle.nose + right * angle.right + Ogre::Vector3::UNIT_Y * angle.up).normalisedCopy();
    // The distance at which the bounding sphere just fits the vertical field, brought closer by
    // FRAMING. With a 45° field and radius 10, 10 / sin 22.5° ≈ 26.1, and 26.1 / 1.3 ≈ 20.1.
    const float distance = radius / std::sin(camera->getFOVy().valueRadians() * 0.5f) / FRAMING;
    Ogre::SceneNode* node = camera->getParentSceneNode();
    node->setPosition(centre + towardEye * distance);
    node->lookAt(centre, Ogre::Node::TS_WORLD);
    // The clip planes scale with the distance: at 20.1 they sit at about 1.0 and 80.4.
    camera->setNearClipDistance(distance * 0.05f);
    camera->setFarClipDistance(distance * 4.0f);
}

static std::string labelOf(const ShipStage& stage) {
    // The mesh bounds are multiplied by the node scale and printed in whole units, after the
    // triangle count.
    const Ogre::Vector3 size = stage.entity->getMesh()->getBounds().getSize() * stage.ship.nodeScale;
    std::ostringstream label;
    label.setf(std::ios::fixed);
    label.precision(0);
    label << stage.ship.name << "  " << stage.ship.mesh << "  " << stage.triangleCount() << " TRIS  "
          << size.x << " X " << size.y << " X " << size.z;
    return label.str();
}

static void drawCross(SheetImage& sheet, int x, int y) {
    const int cx = x + CELL_WIDTH / 2, cy = y + CELL_HEIGHT / 2;
    // Two 19-pixel strokes cross at the cell's centre, (160, 120) from its top left.
    sheet.fill(cx - CROSS_SIZE, cy, 2 * CROSS_SIZE + 1, 1, CROSS_COLOUR);
    sheet.fill(cx, cy - CROSS_SIZE, 1, 2 * CROSS_SIZE + 1, CROSS_COLOUR);
}

static void drawRow(Engine& engine, Ogre::Camera* camera, const SheetShip& ship, SheetImage& sheet, int top) {
    // The stage lasts for this row only; its destructor removes the ship before the next row is
    // built.
    ShipStage stage(engine.sceneManager, ship);
    stage.cruise(CRUISE_SECONDS);
    // The label starts 6 pixels in and is centred in its band: (22 − 7 × 2) / 2 = 4 pixels down.
    drawText(sheet, 6, top + (LABEL_HEIGHT - GLYPH_HEIGHT * LABEL_SCALE) / 2, labelOf(stage), LABEL_SCALE,
             LABEL_COLOUR);
    const int cellTop = top + LABEL_HEIGHT;
    int column = 0;
    for (const ViewAngle& angle : VIEW_ANGLES) {
        aimAt(camera, stage, angle);
        // Columns 0 to 2 show the three view angles.
        renderCell(engine, camera, sheet, column++ * CELL_WIDTH, cellTop);
    }
    // Invaders have no chase camera, so their fourth column is a head-on view through the sheet
    // camera.
    if (!stage.chaseCamera) {
        aimAt(camera, stage, HEAD_ON);
        renderCell(engine, camera, sheet, column * CELL_WIDTH, cellTop);
        return;
    }
    // The chase camera keeps the placement the stage gave it and is not re-aimed.
    renderCell(engine, stage.chaseCamera, sheet, column * CELL_WIDTH, cellTop);
    drawCross(sheet, column * CELL_WIDTH, cellTop);
}

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <sheet.png>   (run from the game folder, under a display)\n",
                     argv[0]);
        return 2;
    }
    try {
        Engine engine;
        openEngine(engine);
        Ogre::Camera* camera = engine.sceneManager->createCamera("SheetCamera");
        Ogre::SceneNode* cameraNode = engine.sceneManager->getRootSceneNode()->createChildSceneNode();
        // The fixed yaw axis keeps the camera upright when aimAt turns it with lookAt.
        cameraNode->setFixedYawAxis(true);
        cameraNode->attachObject(camera);

        const std::vector<SheetShip> ships = sheetShips();
        const int rowHeight = LABEL_HEIGHT + CELL_HEIGHT;
        // One row per ship: nine ships make 9 × 262 = 2358 pixels.
        SheetImage sheet(COLUMNS * CELL_WIDTH, static_cast<int>(ships.size()) * rowHeight, SHEET_BACKGROUND);
        for (size_t i = 0; i < ships.size(); ++i)
            drawRow(engine, camera, ships[i], sheet, static_cast<int>(i) * rowHeight);
        sheet.save(argv[1]);
        // The texture is released before Root, which shuts the managers down.
        engine.cell.reset();
        delete engine.root;
    } catch (const Ogre::Exception& error) {
        std::fprintf(stderr, "shipsheet: %s\n", error.getFullDescription().c_str());
        return 1;
    }
    return 0;
}
