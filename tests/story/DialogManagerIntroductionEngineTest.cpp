// The introduction's pictures stepped by the position of its music, against the game's own
// timeline. Positions are handed in directly, or come from a clock the test advances: nothing here
// waits for the sound device.
#include "support/HeadlessGame.h"

#include "app/GameApplication.h"
#include "audio/SoundManager.h"
#include "base/Clock.h"
#include "flow/ScreenFlow.h"
#include "platform/KeyCodes.h"
#include "story/DialogManager.h"
#include "story/IntroTimeline.h"
#include "support/SoundFixtures.h"

#include <SDL_mixer.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

std::string introductionScenes(int count) {
    std::string xml = "<presentation>\n";
    for (int scene = 0; scene < count; ++scene)
        xml += "<scene material=\"Tholm/Intro1\">Scene " + std::to_string(scene) + "</scene>\n";
    return xml + "</presentation>\n";
}

const IntroStage& firstStage = introStages[0];
// Every stage but the last shows a scene as it moves on; the last holds the last one.
const int SCENES_SHOWN = INTRO_STAGE_COUNT - 1;

TEST(Introduction, EachStageMovesOnOnlyInsideItsWindowAndShowsOneScene) {
    HeadlessGame session({{"PresentationGame.xml", introductionScenes(3)}});
    DialogManager* dialogs = game.dialogManager;
    for (const IntroStage& row : introStages) {
        struct Probe {
            unsigned position;
            bool inside;
        };
        std::vector<Probe> probes = {
            {row.from, true}, {row.from + (row.to - row.from) / 2, true}, {row.to, true}};
        if (row.from > 0)
            probes.push_back({row.from - 1, false});
        if (row.to != ANY_LATER_POSITION)
            probes.push_back({row.to + 1, false});
        for (const Probe& probe : probes) {
            SCOPED_TRACE(testing::Message() << "stage " << row.stage << " at " << probe.position << " ms");
            dialogs->introStage = row.stage;
            dialogs->sceneIndex = 0;
            dialogs->stepIntroduction(probe.position);
            EXPECT_EQ(dialogs->introStage, probe.inside ? row.next : row.stage);
            EXPECT_EQ(dialogs->sceneIndex, probe.inside ? 1 : 0);
        }
    }
}

// Stepped at the start of each window in turn, the stages lead from the first to the end.
TEST(Introduction, TheStagesFollowEachOtherToTheEnd) {
    HeadlessGame session({{"PresentationGame.xml", introductionScenes(SCENES_SHOWN)}});
    DialogManager* dialogs = game.dialogManager;
    dialogs->introStage = firstStage.stage;
    for (const IntroStage& row : introStages) {
        SCOPED_TRACE(testing::Message() << "stage " << row.stage);
        ASSERT_EQ(dialogs->introStage, row.stage);
        dialogs->stepIntroduction(row.from);
    }
    EXPECT_EQ(dialogs->introStage, INTRO_FINISHED);
    EXPECT_EQ(dialogs->sceneIndex, SCENES_SHOWN);
}

TEST(Introduction, AMissedWindowHoldsTheStageAndTheFinishedStageHoldsForGood) {
    HeadlessGame session({{"PresentationGame.xml", introductionScenes(3)}});
    DialogManager* dialogs = game.dialogManager;
    dialogs->stepIntroduction(firstStage.from);
    const IntroStage& second = introStages[1];
    ASSERT_EQ(dialogs->introStage, second.stage);
    // One long frame jumped from before the second window to past it: every later window, and
    // the last one's, which reaches to any later position.
    for (const IntroStage& row : introStages) {
        if (row.from > second.to)
            dialogs->stepIntroduction(row.from);
    }
    EXPECT_EQ(dialogs->introStage, second.stage);
    EXPECT_EQ(dialogs->sceneIndex, 1);

    dialogs->introStage = INTRO_FINISHED;
    for (const IntroStage& row : introStages)
        dialogs->stepIntroduction(row.from);
    EXPECT_EQ(dialogs->introStage, INTRO_FINISHED);
    EXPECT_EQ(dialogs->sceneIndex, 1);
}

// Starts the introduction and moves it through every later stage at the start of its window.
void playWholeIntroduction(HeadlessGame& session) {
    session.key(KC_RETURN);
    DialogManager* dialogs = game.dialogManager;
    ASSERT_EQ(dialogs->introStage, firstStage.next);
    for (const IntroStage& row : introStages) {
        if (row.stage != firstStage.stage)
            dialogs->stepIntroduction(row.from);
    }
    ASSERT_EQ(dialogs->introStage, INTRO_FINISHED);
}

struct SceneCountCase {
    int scenes;
    bool ends;
};

// With a scene for every stage that shows one, the last stays for the hold and the first briefing
// follows; with one scene more, the last stage shows it instead and only the skip key goes on.
TEST(Introduction, AsManyScenesAsStagesEndItAfterTheHoldAndOneMoreNever) {
    const float frameTime = 0.5f;
    const int holdFrames = static_cast<int>(std::lround(INTRO_HOLD_SECONDS / frameTime));
    for (const SceneCountCase c :
         {SceneCountCase{SCENES_SHOWN, true}, SceneCountCase{SCENES_SHOWN + 1, false}}) {
        SCOPED_TRACE(testing::Message() << c.scenes << " scenes");
        HeadlessGame session(
            {{"PresentationGame.xml", introductionScenes(c.scenes)}, {"DialogMission.xml", briefingsXml()}});
        playWholeIntroduction(session);
        DialogManager* dialogs = game.dialogManager;
        EXPECT_EQ(dialogs->sceneIndex, c.scenes);
        session.clearTrace();

        for (int frame = 1; frame < holdFrames; ++frame)
            session.frame(frameTime);
        EXPECT_TRUE(dialogs->introPending);
        EXPECT_TRUE(legacyFlags().dialogPending);
        EXPECT_TRUE(session.traced("dialog").empty());

        session.frame(frameTime);
        if (!c.ends) {
            for (int frame = 0; frame < 2 * holdFrames; ++frame)
                session.frame(frameTime);
            EXPECT_TRUE(dialogs->introPending);
            EXPECT_TRUE(legacyFlags().dialogPending);
            EXPECT_TRUE(session.traced("dialog").empty());
            // Only the skip key leaves it.
            session.key(KC_K);
            EXPECT_FALSE(dialogs->introPending);
            ASSERT_EQ(session.traced("dialog").size(), 1u);
            EXPECT_EQ(session.traced("dialog")[0].at("text"), "Briefing 0 line 0");
            continue;
        }
        EXPECT_FALSE(dialogs->introPending);
        EXPECT_FALSE(legacyFlags().dialogPending);
        const std::vector<TraceRecord> lines = session.traced("dialog");
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].at("text"), "Briefing 0 line 0");
    }
}

// Music that ends before the introduction: the end is reported once, not on every frame, and the
// picture after it still comes when its time has run by the clock. While the music plays, the
// clock does not move the pictures. The mixer is told to stop the music, as the end of a short
// file stops it, so the test need not wait for the device to play it.
TEST(Introduction, MusicThatEndsEarlyIsReportedOnceAndThePicturesGoOnByTheClock) {
    const double secondsPerMillisecond = 0.001;
    ManualClock clock;
    HeadlessGame session({{"PresentationGame.xml", introductionScenes(3)}});
    game.soundManager->clock = &clock;
    session.key(KC_RETURN);
    DialogManager* dialogs = game.dialogManager;
    const IntroStage& second = introStages[1];
    ASSERT_EQ(dialogs->introStage, second.stage);
    ASSERT_EQ(dialogs->sceneIndex, 1);

    clock.advance(2 * second.from * secondsPerMillisecond);
    session.frame();
    EXPECT_EQ(dialogs->introStage, second.stage) << "the clock moved the pictures while the music played";

    Mix_HaltMusic();
    std::string reports = standardErrorOf([&] { session.frame(); });
    EXPECT_EQ(countOf(reports, SOUND_REPORT_TITLE), 1) << reports;
    ASSERT_TRUE(game.soundManager->introMusicEnded);
    const unsigned heard = game.soundManager->introHeardPosition;
    ASSERT_LT(heard, second.from);

    // Up to a millisecond before the second window, frame after frame, nothing changes.
    const unsigned before = second.from - heard - 1;
    reports = standardErrorOf([&] {
        clock.advance(before * secondsPerMillisecond);
        for (int frame = 0; frame < 10; ++frame)
            session.frame();
    });
    EXPECT_EQ(reports, "") << "reported again";
    EXPECT_EQ(dialogs->introStage, second.stage);
    EXPECT_EQ(dialogs->sceneIndex, 1);

    clock.advance(secondsPerMillisecond);
    session.frame();
    EXPECT_EQ(dialogs->introStage, second.next) << "the introduction stalled at the end of its music";
    EXPECT_EQ(dialogs->sceneIndex, 2);
}

} // namespace
