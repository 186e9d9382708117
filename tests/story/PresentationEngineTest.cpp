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

namespace {

const char* const TITLE_FONT = "Tholm/TitleFont";

std::vector<Ogre::OverlayElement*> menuEntries() {
    const Presentation* menu = game.presentation;
    return {menu->startItem, menu->continueItem, menu->autosaveItem, menu->languageItem};
}

TEST(Presentation, OpensWithOnlyStartGreenAndTheOthersInTheScriptsColour) {
    HeadlessGame session;
    const Ogre::ColourValue scriptColour(0.85f, 0.9f, 1.0f, 1.0f);
    EXPECT_EQ(game.presentation->normalColour, scriptColour);
    const std::vector<Ogre::OverlayElement*> entries = menuEntries();
    EXPECT_EQ(entries[0]->getColour(), Ogre::ColourValue::Green);
    for (size_t i = 1; i < entries.size(); ++i)
        EXPECT_EQ(entries[i]->getColour(), scriptColour) << "entry " << i + 1;
}

TEST(Presentation, HighlightsNothingForASelectionOutsideTheMenu) {
    for (int selection : {0, 5, -1}) {
        SCOPED_TRACE(selection);
        HeadlessGame session;
        game.presentation->selectedItem = selection;
        game.presentation->refreshMenu();
        for (Ogre::OverlayElement* entry : menuEntries())
            EXPECT_EQ(entry->getColour(), game.presentation->normalColour);
    }
}

TEST(Presentation, EachFrameTurnsTheCameraByOneAndAHalfDegreesOfYawAndMinusOnePointTwoOfPitch) {
    HeadlessGame session;
    Ogre::SceneNode* cameraNode = game.presentation->cameraNode;
    EXPECT_TRUE(session.frame(2.0f));
    Ogre::Quaternion expected = Ogre::Quaternion(Ogre::Degree(3.0f), Ogre::Vector3::UNIT_Y) *
                                Ogre::Quaternion(Ogre::Degree(-2.4f), Ogre::Vector3::UNIT_X);
    EXPECT_TRUE(cameraNode->getOrientation().equals(expected, Ogre::Degree(1e-3f)))
        << cameraNode->getOrientation() << " != " << expected;

    EXPECT_TRUE(session.frame(0.5f));
    expected = expected * Ogre::Quaternion(Ogre::Degree(0.75f), Ogre::Vector3::UNIT_Y) *
               Ogre::Quaternion(Ogre::Degree(-0.6f), Ogre::Vector3::UNIT_X);
    EXPECT_TRUE(cameraNode->getOrientation().equals(expected, Ogre::Degree(1e-3f)))
        << cameraNode->getOrientation() << " != " << expected;
    EXPECT_EQ(cameraNode->getPosition(), Ogre::Vector3::ZERO);
    EXPECT_EQ(game.camera->getParentSceneNode(), cameraNode);
}

// The title font holds only the letters of the headings set in it, to keep its texture small: a
// letter added to a heading and not to the font would not show.
static void collectTitleFontTexts(Ogre::OverlayElement* element,
                                  std::vector<Ogre::TextAreaOverlayElement*>* found) {
    if (element->getTypeName() == "TextArea") {
        auto* text = static_cast<Ogre::TextAreaOverlayElement*>(element);
        if (text->getFont() && text->getFont()->getName() == TITLE_FONT)
            found->push_back(text);
    }
    if (!element->isContainer())
        return;
    for (const auto& child : static_cast<Ogre::OverlayContainer*>(element)->getChildren())
        collectTitleFontTexts(child.second, found);
}

TEST(Presentation, TheTitleFontHoldsEveryLetterOfEveryHeadingSetInIt) {
    HeadlessGame session;
    std::vector<Ogre::TextAreaOverlayElement*> headings;
    auto overlays = Ogre::OverlayManager::getSingleton().getOverlayIterator();
    while (overlays.hasMoreElements()) {
        for (Ogre::OverlayContainer* element : overlays.getNext()->get2DElements())
            collectTitleFontTexts(element, &headings);
    }
    ASSERT_EQ(headings.size(), 2u) << "the menu's title and the options' heading";
    EXPECT_EQ(std::string(game.presentation->titleElement->getCaption()), MENU_TITLE_CAPTION);
    for (Ogre::TextAreaOverlayElement* heading : headings) {
        const std::string caption = heading->getCaption();
        SCOPED_TRACE(caption);
        EXPECT_FALSE(caption.empty());
        const Ogre::FontPtr& font = heading->getFont();
        ASSERT_TRUE(font);
        for (char letter : caption) {
            if (letter == '\n')
                continue;
            bool held = false;
            for (const Ogre::Font::CodePointRange& range : font->getCodePointRangeList())
                held = held || (range.first <= Ogre::Font::CodePoint(letter) &&
                                Ogre::Font::CodePoint(letter) <= range.second);
            EXPECT_TRUE(held) << "'" << letter << "' is not in " << font->getName();
        }
    }
}

} // namespace
