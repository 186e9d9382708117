// The frame-rate counter on the headless game: the player's setting shows it from the start, it
// is written once a second from the frames the loop hands it, and none of it reaches the trace.
#include "support/HeadlessGame.h"

#include "options/FrameRateCounter.h"
#include "session/AppState.h"

#include <OgreOverlay.h>
#include <OgreOverlayElement.h>
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

namespace {

TEST(FrameRateCounter, TheSettingShowsItFromTheStartAndItIsWrittenOnceASecondOutsideTheTrace) {
    const std::map<std::string, std::string> files = {{"settings.cfg", "showFrameRate = yes\n"}};
    HeadlessGame session(files);
    ASSERT_TRUE(game.frameRate->overlay->isVisible());
    EXPECT_EQ(game.frameRate->text->getCaption(), "") << "nothing counted yet";
    session.clearTrace();
    for (int frame = 0; frame < 39; ++frame)
        game.frameRate->frameDrawn(0.025);
    EXPECT_EQ(game.frameRate->text->getCaption(), "40 fps \u00b7 25 ms")
        << "the first second: the frames so far";
    game.frameRate->frameDrawn(0.04);
    EXPECT_EQ(game.frameRate->text->getCaption(), "39 fps \u00b7 40 ms");
    game.frameRate->frameDrawn(0.01);
    EXPECT_EQ(game.frameRate->text->getCaption(), "39 fps \u00b7 40 ms") << "then once a second";
    std::ifstream trace(session.folder + "/trace.jsonl");
    EXPECT_EQ(trace.peek(), std::ifstream::traits_type::eof()) << "the trace stays empty";
}

} // namespace
