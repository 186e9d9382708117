/*
 * Tests the start menu through a headless game session: the colours that mark the selected entry,
 * the slow drift of the camera view behind the menu, and whether the title font holds every letter
 * of the headings set in it. Each test builds its own HeadlessGame and then reads the menu's state
 * through game.presentation. Entries are gathered in a fixed order (start, continue, autosave,
 * language), so index 0 is always the start entry. The drift test runs a separate session for each
 * frame count and frame length and compares the resulting view directions, so it relies on every
 * session opening on the same view.
 */
#include "support/HeadlessGame.h"

#include "app/GameApplication.h"
#include "story/Presentation.h"

#include <OgreFont.h>
#include <OgreOverlay.h>
#include <OgreOverlayContainer.h>
#include <OgreOverlayElement.h>
#include <OgreOverlayManager.h>
#include <OgreSceneNode.h>
#include <OgreTextAreaOverlayElement.h>
#include <gtest/gtest.h>

#include <cmath>

namespace {

// Matched against each text area's font name to pick out the headings set in the title font.
const char* const TITLE_FONT = "Tholm/TitleFont";

// The order is fixed: the tests treat index 0 as the start entry and report other entries by their
// 1-based position.
std::vector<Ogre::OverlayElement*> menuEntries() {
    const Presentation* menu = game.presentation;
    return {menu->startItem, menu->continueItem, menu->autosaveItem, menu->languageItem};
}

// A fresh session selects the start entry. The normal colour read from the script must equal this
// value, and the three other entries must be drawn in it.
TEST(Presentation, OpensWithOnlyStartGreenAndTheOthersInTheScriptsColour) {
    HeadlessGame session;
    const Ogre::ColourValue scriptColour(0.85f, 0.9f, 1.0f, 1.0f);
    EXPECT_EQ(game.presentation->normalColour, scriptColour);
    const std::vector<Ogre::OverlayElement*> entries = menuEntries();
    EXPECT_EQ(entries[0]->getColour(), Ogre::ColourValue::Green);
    // The failure message prints the 1-based position, so "entry 2" is the continue entry.
    for (size_t i = 1; i < entries.size(); ++i)
        EXPECT_EQ(entries[i]->getColour(), scriptColour) << "entry " << i + 1;
}

TEST(Presentation, HighlightsNothingForASelectionOutsideTheMenu) {
    // Selections 0 and 5 lie just outside the four entries, and -1 is negative; none of them may
    // turn any entry green.
    for (int selection : {0, 5, -1}) {
        SCOPED_TRACE(selection);
        // A new session for each case, so the previous case's selection and colours do not carry
        // over.
        HeadlessGame session;
        game.presentation->selectedItem = selection;
        // Setting selectedItem alone changes no colour; refreshMenu is what applies the colours
        // that are checked next.
        game.presentation->refreshMenu();
        for (Ogre::OverlayElement* entry : menuEntries())
            EXPECT_EQ(entry->getColour(), game.presentation->normalColour);
    }
}

// Where the menu's camera looks after `frames` frames of `frameSeconds` each.
Ogre::Vector3 menuViewAfter(int frames, float frameSeconds) {
    HeadlessGame session;
    for (int frame = 0; frame < frames; ++frame)
        EXPECT_TRUE(session.frame(frameSeconds));
    // The camera node stays at the origin and only turns, so the test measures orientation alone.
    EXPECT_EQ(game.presentation->cameraNode->getPosition(), Ogre::Vector3::ZERO) << "at the sky's centre";
    // The camera hangs from cameraNode, so the node's orientation is the camera's orientation.
    EXPECT_EQ(game.camera->getParentSceneNode(), game.presentation->cameraNode);
    // An Ogre camera looks down its local -Z axis. Rotating that axis by the node's orientation
    // gives the direction of view as a unit vector.
    return game.presentation->cameraNode->getOrientation() * Ogre::Vector3::NEGATIVE_UNIT_Z;
}

Ogre::Real degreesBetween(const Ogre::Vector3& a, const Ogre::Vector3& b) {
    // angleBetween gives a Radian between 0 and 180 degrees; it is converted to degrees here.
    return a.angleBetween(b).valueDegrees();
}

// Behind the menu the sky drifts past: the view turns sideways and up or down at once, slowly,
// at an even pace and the same whatever the frame rate.
TEST(Presentation, TheMenusViewDriftsSlowlyAndEvenlyWhateverTheFrameRate) {
    // 40 frames of 0.05 s make two seconds, and 80 frames make four.
    const Ogre::Vector3 start = menuViewAfter(0, 0.05f);
    const Ogre::Vector3 afterTwoSeconds = menuViewAfter(40, 0.05f);
    const Ogre::Vector3 afterFourSeconds = menuViewAfter(80, 0.05f);

    // Both views are unit vectors. A change above 1e-3 in both x and y shows that the view turns
    // sideways and up or down at once.
    const Ogre::Vector3 moved = afterTwoSeconds - start;
    EXPECT_GT(std::fabs(moved.x), 1e-3f) << "the view turns sideways";
    EXPECT_GT(std::fabs(moved.y), 1e-3f) << "the view turns up or down";
    const Ogre::Real turned = degreesBetween(start, afterTwoSeconds);
    const Ogre::Real slowestDrift = 0.5f, fastestDrift = 10.0f; // degrees in two seconds
    EXPECT_GT(turned, slowestDrift);
    EXPECT_LT(turned, fastestDrift) << "a drift, not a spin";
    // An even pace means four seconds turn twice as far as two, within 5% of the two-second angle.
    EXPECT_NEAR(degreesBetween(start, afterFourSeconds), 2 * turned, 0.05f * turned) << "an even pace";

    const Ogre::Real sameView = 0.01f; // degrees
    // 4 frames of 0.5 s and 200 frames of 0.01 s also make two seconds. Each must land within 0.01
    // degrees of the view after 40 frames of 0.05 s, so the drift follows elapsed time, not the
    // number of frames.
    EXPECT_LT(degreesBetween(afterTwoSeconds, menuViewAfter(4, 0.5f)), sameView) << "two frames a second";
    EXPECT_LT(degreesBetween(afterTwoSeconds, menuViewAfter(200, 0.01f)), sameView) << "a hundred a second";
}

// The title font holds only the letters of the headings set in it, to keep its texture small: a
// letter added to a heading and not to the font would not show.
static void collectTitleFontTexts(Ogre::OverlayElement* element,
                                  std::vector<Ogre::TextAreaOverlayElement*>* found) {
    // The type name is checked first, which is what makes the static_cast to a text area valid.
    if (element->getTypeName() == "TextArea") {
        auto* text = static_cast<Ogre::TextAreaOverlayElement*>(element);
        // A text area with no font is skipped rather than dereferenced.
        if (text->getFont() && text->getFont()->getName() == TITLE_FONT)
            found->push_back(text);
    }
    // Only containers have children. getChildren yields name and element pairs, and the recursion
    // walks each element.
    if (!element->isContainer())
        return;
    for (const auto& child : static_cast<Ogre::OverlayContainer*>(element)->getChildren())
        collectTitleFontTexts(child.second, found);
}

TEST(Presentation, TheTitleFontHoldsEveryLetterOfEveryHeadingSetInIt) {
    HeadlessGame session;
    std::vector<Ogre::TextAreaOverlayElement*> headings;
    // Walks the top-level 2D containers of every overlay, so headings on screens that are not
    // showing are counted too.
    auto overlays = Ogre::OverlayManager::getSingleton().getOverlayIterator();
    while (overlays.hasMoreElements()) {
        for (Ogre::OverlayContainer* element : overlays.getNext()->get2DElements())
            collectTitleFontTexts(element, &headings);
    }
    // ASSERT stops the test here when there are not exactly two headings, before any caption is
    // checked.
    ASSERT_EQ(headings.size(), 2u) << "the menu's title and the options' heading";
    EXPECT_EQ(std::string(game.presentation->titleElement->getCaption()), MENU_TITLE_CAPTION);
    for (Ogre::TextAreaOverlayElement* heading : headings) {
        const std::string caption = heading->getCaption();
        SCOPED_TRACE(caption);
        EXPECT_FALSE(caption.empty());
        const Ogre::FontPtr& font = heading->getFont();
        ASSERT_TRUE(font);
        // Each byte is checked as a code point of its own. Line breaks are skipped because they
        // lay out the text and need no glyph.
        for (char letter : caption) {
            if (letter == '\n')
                continue;
            bool held = false;
            // A letter is held if any range contains it, ends included. For example, a range 65 to
            // 90 holds 'A' (65) and 'Z' (90).
            for (const Ogre::Font::CodePointRange& range : font->getCodePointRangeList())
                held = held || (range.first <= Ogre::Font::CodePoint(letter) &&
                                Ogre::Font::CodePoint(letter) <= range.second);
            EXPECT_TRUE(held) << "'" << letter << "' is not in " << font->getName();
        }
    }
}

} // namespace
