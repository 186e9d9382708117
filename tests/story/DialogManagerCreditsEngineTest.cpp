/*
 * Checks the credits text built from Credits.xml and its scrolling once the last briefing has
 * ended. Tests read and set the text area "Tholm/CreditsText" directly and advance the game with
 * frames of a given length.
 */
#include "support/HeadlessGame.h"

#include "app/GameApplication.h"
#include "story/DialogManager.h"

#include <OgreOverlayManager.h>
#include <OgreTextAreaOverlayElement.h>
#include <gtest/gtest.h>

#include <string>

namespace {

const int LEFT = MouseEvent::BUTTON0_MASK;

// The credits element is a text area, which the cast relies on to reach its caption, alignment and
// top.
Ogre::TextAreaOverlayElement* creditsText() {
    return static_cast<Ogre::TextAreaOverlayElement*>(
        Ogre::OverlayManager::getSingleton().getOverlayElement("Tholm/CreditsText"));
}

// Blocks with text are joined by five newlines and empty blocks are skipped; after the last block
// come five newlines, then 26 more, then the title.
TEST(Credits, TheRollIsEveryBlockWithTextThenTheTitleFarBelow) {
    const std::string credits = "<credits>\n<lavoro>Story\nthe team</lavoro>\n<lavoro></lavoro>\n<lavoro/>\n"
                                "<lavoro>Music</lavoro>\n</credits>\n";
    HeadlessGame session({{"Credits.xml", credits}});
    const std::string blockGap(5, '\n');
    const std::string titleGap(26, '\n');
    EXPECT_EQ(std::string(creditsText()->getCaption()),
              "Story\nthe team" + blockGap + "Music" + blockGap + titleGap + "T.H.O.L.M. Zedodovez");
    EXPECT_EQ(creditsText()->getAlignment(), Ogre::TextAreaOverlayElement::Left);
}

struct ScrollCase {
    float top;
    float dt;
    float expectedTop;
};

TEST(Credits, ScrollUpThreeHundredthsOfTheScreenPerSecondUntilThreeScreensUp) {
    const ScrollCase cases[] = {
        {0.9f, 1.0f, 0.87f},    {0.0f, 0.5f, -0.015f}, {-1.0f, 0.1f, -1.003f},
        {-2.99f, 1.0f, -3.02f}, {-3.0f, 1.0f, -3.0f},  {-3.5f, 1.0f, -3.5f},
    };
    HeadlessGame session({{"DialogMission.xml", briefingsXml()}});
    // Continuing from 8 and clicking past its last line starts the credits.
    session.continueFrom("8\n");
    session.click(LEFT);
    session.click(LEFT);
    ASSERT_TRUE(game.dialogManager->creditsMode);
    for (const ScrollCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.top << " for " << c.dt << " s");
        creditsText()->_setTop(c.top);
        session.frame(c.dt);
        EXPECT_NEAR(creditsText()->_getTop(), c.expectedTop, 1e-5f);
    }

    // 200 one-second frames from 0.9 end between -3 and -3.03, one step past the limit at most.
    creditsText()->_setTop(0.9f);
    for (int second = 0; second < 200; ++second)
        session.frame(1.0f);
    EXPECT_LE(creditsText()->_getTop(), -3.0f);
    EXPECT_GT(creditsText()->_getTop(), -3.03f);
}

} // namespace
