// The mission HUD as the game finds it: the overlay and the elements it looks up by name, every
// picture the ship and mission tables put on them, and a layout that keeps the middle of the
// view clear and reads the same in any window.
#include "ships/ShipTypes.h"
#include "support/HeadlessOgre.h"
#include "world/HudMarks.h"
#include "world/Missions.h"

#include <OgreOverlay.h>
#include <OgreOverlayContainer.h>
#include <OgreOverlayManager.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

const std::string kGeneratedDir = THOLM_GAME_DIR "/media/generated/";
const char* const kMissionOverlay = "Tholm/TholmMission";
const char* const kCrosshairElement = "Tholm/Mirino";

// The elements the level looks up, in its order.
const char* const kHudElements[] = {"Tholm/Energy", "Tholm/FriendImage", "Tholm/EnemyImage",
                                    "Tholm/Friend", "Tholm/LaserHeat",   "Tholm/Missile",
                                    "Tholm/Mirino"};

// The heat gauge's pictures, coolest first, and the pictures the level starts from.
const int kHeatSteps = 7;
const char* const kHeatFormat = "Tholm/Bar%d";
const char* const kLevelDefaults[] = {"Tholm/Presentation_1", "Tholm/Bar0",   "Tholm/Raptor100",
                                      "Tholm/Missile4",       "Tholm/Demine", "Tholm/Mirino1"};

std::string heatPicture(int step) {
    char name[32];
    std::snprintf(name, sizeof name, kHeatFormat, step);
    return name;
}

// Pictures drawn for the HUD alone: see-through round their shapes.
std::vector<std::string> hudOwnPictures() {
    std::vector<std::string> names;
    for (size_t i = 0; i < shipTypeCount; ++i) {
        const ShipType& type = shipTypes[i];
        names.push_back(type.intactPicture);
        for (const DamagePicture& damage : type.damagePictures)
            names.push_back(damage.material);
        names.push_back(type.crosshair);
        for (int left = 1; left <= PLAYER_MISSILE_COUNT; ++left)
            names.push_back(type.missilePictureFamily + std::to_string(left));
    }
    names.push_back(NO_MISSILES_PICTURE);
    for (int step = 0; step < kHeatSteps; ++step)
        names.push_back(heatPicture(step));
    return names;
}

// Every picture the game may put on a HUD element.
std::vector<std::string> everyHudPicture() {
    std::vector<std::string> names = hudOwnPictures();
    for (int number = FIRST_MISSION; number < FIRST_MISSION + MISSION_COUNT; ++number) {
        const Mission* mission = findMission(number);
        names.push_back(mission->commander);
        names.push_back(std::string(mission->commander) + "Smile");
        if (mission->bossPortrait)
            names.push_back(mission->bossPortrait);
        if (mission->bossTaunt)
            names.push_back(mission->bossTaunt);
    }
    names.insert(names.end(), std::begin(kLevelDefaults), std::end(kLevelDefaults));
    return names;
}

bool fileExists(const std::string& path) {
    return std::ifstream(path).good();
}

Ogre::Pass* firstPass(const std::string& material) {
    Ogre::MaterialPtr found = Ogre::MaterialManager::getSingleton().getByName(material);
    if (!found || found->getNumTechniques() == 0 || found->getTechnique(0)->getNumPasses() == 0)
        return nullptr;
    return found->getTechnique(0)->getPass(0);
}

// The picture a material shows; empty when there is none.
Ogre::Image pictureOf(const std::string& material) {
    Ogre::Image image;
    Ogre::Pass* pass = firstPass(material);
    if (!pass || pass->getNumTextureUnitStates() == 0)
        return image;
    std::ifstream stream(kGeneratedDir + pass->getTextureUnitState(0)->getTextureName(), std::ios::binary);
    if (!stream)
        return image;
    Ogre::DataStreamPtr data(new Ogre::FileStreamDataStream(&stream, false));
    image.load(data, "png");
    return image;
}

// Where an element lands on a window of that size, in fractions of its width and height.
struct ScreenRect {
    float left, top, right, bottom;
};

const float kVirtualHeight = 10000; // units of the aspect-adjusted metrics to the screen's height

float alignedOrigin(int alignment) {
    return alignment == 1 ? 0.5f : alignment == 2 ? 1.0f : 0.0f; // left or top, centre, right or bottom
}

ScreenRect screenRect(Ogre::OverlayElement* element, int width, int height) {
    float xScale = 1, yScale = 1; // relative: already fractions
    if (element->getMetricsMode() == Ogre::GMM_PIXELS) {
        xScale = 1.0f / width;
        yScale = 1.0f / height;
    } else if (element->getMetricsMode() == Ogre::GMM_RELATIVE_ASPECT_ADJUSTED) {
        xScale = 1.0f / (kVirtualHeight * width / height);
        yScale = 1.0f / kVirtualHeight;
    }
    // A held element is aligned and placed within its panel, the others within the screen.
    ScreenRect within = {0, 0, 1, 1};
    if (element->getParent())
        within = screenRect(element->getParent(), width, height);
    ScreenRect rect;
    rect.left = within.left +
                alignedOrigin(element->getHorizontalAlignment()) * (within.right - within.left) +
                element->getLeft() * xScale;
    rect.top = within.top + alignedOrigin(element->getVerticalAlignment()) * (within.bottom - within.top) +
               element->getTop() * yScale;
    rect.right = rect.left + element->getWidth() * xScale;
    rect.bottom = rect.top + element->getHeight() * yScale;
    return rect;
}

bool overlaps(const ScreenRect& a, const ScreenRect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

struct WindowSize {
    int width, height;
};

// 4:3, 5:4, 16:10, 16:9 and a wide 21:9.
const WindowSize kWindows[] = {{800, 600}, {1280, 1024}, {1280, 800}, {1920, 1080}, {2560, 1080}};

// The middle of the view, where only the crosshair may be.
const ScreenRect kCentre = {0.3f, 0.3f, 0.7f, 0.7f};

class HudEngineTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        engine = new HeadlessOgre();
        engine->root->loadPlugin(THOLM_PLUGIN_DIR "/Codec_STBI");
        overlay = Ogre::OverlayManager::getSingleton().getByName(kMissionOverlay);
    }
    static void TearDownTestSuite() {
        delete engine;
        engine = nullptr;
    }

    // The marks the game moves over the flight each step (and the flash over the whole view):
    // they go where the ships are, so the fixed layout's rules are not theirs.
    static bool flightMark(const Ogre::OverlayElement* element) {
        const std::string& name = element->getName();
        for (const char* mark : {GUN_MARK_ELEMENT, LEAD_MARK_ELEMENT, STEER_MARK_ELEMENT, FRIEND_MARK_ELEMENT,
                                 HIT_FLASH_ELEMENT}) {
            if (name == mark)
                return true;
        }
        for (const char* trail : STEER_TRAIL_ELEMENTS) {
            if (name == trail)
                return true;
        }
        return false;
    }

    // Every element of the fixed layout, containers and what they hold.
    static std::vector<Ogre::OverlayElement*> allElements() {
        std::vector<Ogre::OverlayElement*> found;
        std::vector<Ogre::OverlayContainer*> pending(overlay->get2DElements().begin(),
                                                     overlay->get2DElements().end());
        while (!pending.empty()) {
            Ogre::OverlayContainer* container = pending.back();
            pending.pop_back();
            if (flightMark(container))
                continue;
            found.push_back(container);
            for (const auto& child : container->getChildren()) {
                if (child.second->isContainer())
                    pending.push_back(static_cast<Ogre::OverlayContainer*>(child.second));
                else
                    found.push_back(child.second);
            }
        }
        return found;
    }

    static HeadlessOgre* engine;
    static Ogre::Overlay* overlay;
};

HeadlessOgre* HudEngineTest::engine = nullptr;
Ogre::Overlay* HudEngineTest::overlay = nullptr;

TEST_F(HudEngineTest, TheMissionOverlayHoldsEveryElementTheLevelLooksUp) {
    ASSERT_NE(overlay, nullptr);
    std::set<std::string> names;
    for (Ogre::OverlayElement* element : allElements())
        names.insert(element->getName());
    for (const char* name : kHudElements) {
        EXPECT_TRUE(names.count(name)) << name << " is not in " << kMissionOverlay;
        EXPECT_TRUE(Ogre::OverlayManager::getSingleton().hasOverlayElement(name)) << name;
    }
}

TEST_F(HudEngineTest, EveryPictureTheHudShowsIsAnUnlitMaterialWithAStagedTexture) {
    for (const std::string& name : everyHudPicture()) {
        SCOPED_TRACE(name);
        Ogre::Pass* pass = firstPass(name);
        ASSERT_NE(pass, nullptr) << "no material";
        EXPECT_FALSE(pass->getLightingEnabled());
        EXPECT_FALSE(pass->getDepthWriteEnabled());
        ASSERT_EQ(pass->getNumTextureUnitStates(), 1u);
        const Ogre::TextureUnitState* unit = pass->getTextureUnitState(0);
        EXPECT_EQ(unit->getTextureAddressingMode().u, Ogre::TAM_CLAMP);
        EXPECT_TRUE(fileExists(kGeneratedDir + unit->getTextureName())) << unit->getTextureName();
    }
}

// Outlines, gauges and crosshairs lie over the sky: blended by their own transparency, which
// their pictures must have.
TEST_F(HudEngineTest, TheHudsOwnPicturesAreSeeThroughRoundTheirShapes) {
    for (const std::string& name : hudOwnPictures()) {
        SCOPED_TRACE(name);
        Ogre::Pass* pass = firstPass(name);
        ASSERT_NE(pass, nullptr);
        EXPECT_EQ(pass->getSourceBlendFactor(), Ogre::SBF_SOURCE_ALPHA);
        EXPECT_EQ(pass->getDestBlendFactor(), Ogre::SBF_ONE_MINUS_SOURCE_ALPHA);
        const Ogre::Image picture = pictureOf(name);
        ASSERT_GT(picture.getWidth(), 0u);
        ASSERT_TRUE(Ogre::PixelUtil::hasAlpha(picture.getFormat()));
        const size_t width = picture.getWidth(), height = picture.getHeight();
        EXPECT_FLOAT_EQ(picture.getColourAt(0, 0, 0).a, 0.0f) << "a covered corner";
        EXPECT_FLOAT_EQ(picture.getColourAt(width - 1, height - 1, 0).a, 0.0f) << "a covered corner";
        size_t solid = 0;
        for (size_t y = 0; y < height; ++y)
            for (size_t x = 0; x < width; ++x)
                solid += picture.getColourAt(x, y, 0).a > 0.9f ? 1 : 0;
        EXPECT_GT(solid, width * height / 50) << "hardly anything to see";
    }
}

TEST_F(HudEngineTest, OnlyTheCrosshairIsInTheMiddleOfTheViewAndEverythingIsOnScreen) {
    for (const WindowSize& window : kWindows) {
        SCOPED_TRACE(std::to_string(window.width) + "x" + std::to_string(window.height));
        for (Ogre::OverlayElement* element : allElements()) {
            SCOPED_TRACE(element->getName());
            const ScreenRect rect = screenRect(element, window.width, window.height);
            EXPECT_GE(rect.left, 0.0f);
            EXPECT_GE(rect.top, 0.0f);
            EXPECT_LE(rect.right, 1.0f);
            EXPECT_LE(rect.bottom, 1.0f);
            if (element->getName() == kCrosshairElement) {
                EXPECT_NEAR((rect.left + rect.right) / 2, 0.5f, 1e-4f);
                EXPECT_NEAR((rect.top + rect.bottom) / 2, 0.5f, 1e-4f);
                continue;
            }
            EXPECT_FALSE(overlaps(rect, kCentre)) << "covers the middle of the view";
        }
    }
}

TEST_F(HudEngineTest, NoTwoElementsCoverEachOther) {
    const std::vector<Ogre::OverlayElement*> elements = allElements();
    for (const WindowSize& window : kWindows)
        for (size_t i = 0; i < elements.size(); ++i)
            for (size_t j = i + 1; j < elements.size(); ++j) {
                // What a panel holds lies on it.
                if (elements[i]->getParent() == elements[j] || elements[j]->getParent() == elements[i])
                    continue;
                EXPECT_FALSE(overlaps(screenRect(elements[i], window.width, window.height),
                                      screenRect(elements[j], window.width, window.height)))
                    << elements[i]->getName() << " and " << elements[j]->getName() << " at " << window.width
                    << "x" << window.height;
            }
}

// A wider or larger window neither stretches a picture nor changes its share of the screen's
// height: the HUD at 800 x 600 is the HUD at 1920 x 1080, only with the edges further apart.
TEST_F(HudEngineTest, EveryElementKeepsItsShapeAndItsShareOfTheHeightInAnyWindow) {
    // From a name plate to a portrait: legible at 800 x 600, never a wall.
    const float kLeastShare = 0.025f;
    const float kMostShare = 0.3f;
    const WindowSize& reference = kWindows[0];
    for (Ogre::OverlayElement* element : allElements()) {
        SCOPED_TRACE(element->getName());
        const ScreenRect first = screenRect(element, reference.width, reference.height);
        const float height = first.bottom - first.top;
        EXPECT_GE(height, kLeastShare);
        EXPECT_LE(height, kMostShare);
        const float shape = (first.right - first.left) * reference.width / (height * reference.height);
        for (const WindowSize& window : kWindows) {
            const ScreenRect rect = screenRect(element, window.width, window.height);
            const float share = rect.bottom - rect.top;
            EXPECT_NEAR(share, height, 1e-4f) << window.width << "x" << window.height;
            EXPECT_NEAR((rect.right - rect.left) * window.width / (share * window.height), shape, 1e-3f)
                << window.width << "x" << window.height;
        }
    }
}

// A picture shown on an element of another shape would be squeezed.
TEST_F(HudEngineTest, EachPictureFitsTheShapeOfTheElementThatShowsIt) {
    struct Shown {
        const char* element;
        std::vector<std::string> pictures;
    };
    std::vector<Shown> shown = {
        {"Tholm/Energy", {}}, {"Tholm/LaserHeat", {}},   {"Tholm/Missile", {NO_MISSILES_PICTURE}},
        {"Tholm/Mirino", {}}, {"Tholm/FriendImage", {}}, {"Tholm/EnemyImage", {}}};
    for (size_t i = 0; i < shipTypeCount; ++i) {
        const ShipType& type = shipTypes[i];
        shown[0].pictures.push_back(type.intactPicture);
        for (const DamagePicture& damage : type.damagePictures)
            shown[0].pictures.push_back(damage.material);
        shown[2].pictures.push_back(type.missilePictureFamily + std::to_string(PLAYER_MISSILE_COUNT));
        shown[3].pictures.push_back(type.crosshair);
    }
    for (int step = 0; step < kHeatSteps; ++step)
        shown[1].pictures.push_back(heatPicture(step));
    for (int number = FIRST_MISSION; number < FIRST_MISSION + MISSION_COUNT; ++number) {
        const Mission* mission = findMission(number);
        shown[4].pictures.push_back(mission->commander);
        shown[4].pictures.push_back(std::string(mission->commander) + "Smile");
        if (mission->bossPortrait)
            shown[5].pictures.push_back(mission->bossPortrait);
        if (mission->bossTaunt)
            shown[5].pictures.push_back(mission->bossTaunt);
    }

    const WindowSize& window = kWindows[0];
    for (const Shown& entry : shown) {
        const ScreenRect rect =
            screenRect(Ogre::OverlayManager::getSingleton().getOverlayElement(entry.element), window.width,
                       window.height);
        const float elementShape =
            (rect.right - rect.left) * window.width / ((rect.bottom - rect.top) * window.height);
        for (const std::string& picture : entry.pictures) {
            SCOPED_TRACE(std::string(entry.element) + " showing " + picture);
            const Ogre::Image image = pictureOf(picture);
            ASSERT_GT(image.getHeight(), 0u);
            EXPECT_NEAR(static_cast<float>(image.getWidth()) / image.getHeight(), elementShape, 0.02f);
        }
    }
}

} // namespace
