#include "support/HeadlessGame.h"

#include "app/GameApplication.h"
#include "platform/KeyCodes.h"
#include "story/Presentation.h"

#include <OgreOverlayElement.h>
#include <gtest/gtest.h>

TEST(MenuKeys, StartsWithStartHighlightedAndDownMovesTheHighlight) {
    HeadlessGame session;
    Presentation* menu = game.presentation;
    EXPECT_EQ(menu->selectedItem, 1);
    EXPECT_EQ(menu->startItem->getColour(), Ogre::ColourValue::Green);
    EXPECT_NE(menu->continueItem->getColour(), Ogre::ColourValue::Green);
    session.key(KC_DOWN);
    EXPECT_EQ(menu->selectedItem, 2);
    EXPECT_EQ(menu->continueItem->getColour(), Ogre::ColourValue::Green);
    EXPECT_EQ(menu->startItem->getColour(), menu->normalColour);
}
