#include "support/HeadlessGame.h"

#include "app/GameApplication.h"
#include "platform/KeyCodes.h"
#include "story/DialogManager.h"
#include "support/SoundFixtures.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

namespace {

std::string introductionScenes(int count) {
    std::string xml = "<presentation>\n";
    for (int scene = 0; scene < count; ++scene)
        xml += "<scene material=\"Tholm/Intro1\">Scene " + std::to_string(scene) + "</scene>\n";
    return xml + "</presentation>\n";
}

const unsigned ANY_LATER = 4000000000u;

struct StageRow {
    int stage;
    unsigned from; // music position window, milliseconds, both ends included
    unsigned to;
    int next;
};

const StageRow stageRows[] = {
    {0, 0, 999, 3},
    {3, 6000, 13999, 4},
    {4, 14000, 22999, 5},
    {5, 23000, 31999, 6},
    {6, 32000, 40499, 7},
    {7, 40500, 44999, 8},
    {8, 45000, 50999, 9},
    {9, 51000, 66999, 10},
    {10, 67000, 82999, 11},
    {11, 83000, 91999, 12},
    {12, 92000, 108999, 13},
    {13, 109000, 111999, 14},
    {14, 112000, ANY_LATER, INTRO_FINISHED},
};

TEST(Introduction, EachStageMovesOnOnlyInsideItsWindowAndShowsOneScene) {
    HeadlessGame session({{"PresentationGame.xml", introductionScenes(3)}});
    DialogManager* dialogs = game.dialogManager;
    for (const StageRow& row : stageRows) {
        struct Probe {
            unsigned position;
            bool inside;
        };
        std::vector<Probe> probes = {
            {row.from, true}, {row.from + (row.to - row.from) / 2, true}, {row.to, true}};
        if (row.from > 0)
            probes.push_back({row.from - 1, false});
        if (row.to != ANY_LATER)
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

TEST(Introduction, AMissedWindowHoldsTheStageAndTheFinishedStageHoldsForGood) {
    HeadlessGame session({{"PresentationGame.xml", introductionScenes(3)}});
    DialogManager* dialogs = game.dialogManager;
    dialogs->stepIntroduction(0);
    ASSERT_EQ(dialogs->introStage, 3);
    // One long frame jumped from before 6 s to past 14 s.
    for (unsigned position : {14000u, 20000u, 60000u, 112000u})
        dialogs->stepIntroduction(position);
    EXPECT_EQ(dialogs->introStage, 3);
    EXPECT_EQ(dialogs->sceneIndex, 1);

    dialogs->introStage = INTRO_FINISHED;
    for (unsigned position : {0u, 6000u, 112000u})
        dialogs->stepIntroduction(position);
    EXPECT_EQ(dialogs->introStage, INTRO_FINISHED);
    EXPECT_EQ(dialogs->sceneIndex, 1);
}

struct SceneCountCase {
    int scenes;
    bool ends;
};

// Starts the introduction and moves it through every later stage at the start of its window.
void playWholeIntroduction(HeadlessGame& session) {
    session.key(KC_RETURN);
    DialogManager* dialogs = game.dialogManager;
    ASSERT_EQ(dialogs->introStage, 3);
    for (const StageRow& row : stageRows) {
        if (row.stage != 0)
            dialogs->stepIntroduction(row.from);
    }
    ASSERT_EQ(dialogs->introStage, INTRO_FINISHED);
}

TEST(Introduction, TwelveScenesEndItAfterANineSecondHoldAndThirteenNever) {
    const float frameTime = 0.5f;
    const int holdFrames = 18; // 9 seconds
    for (const SceneCountCase c : {SceneCountCase{12, true}, SceneCountCase{13, false}}) {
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
        EXPECT_TRUE(game.dialogPending);
        EXPECT_TRUE(session.traced("dialog").empty());

        session.frame(frameTime);
        if (!c.ends) {
            for (int frame = 0; frame < 2 * holdFrames; ++frame)
                session.frame(frameTime);
            EXPECT_TRUE(dialogs->introPending);
            EXPECT_TRUE(game.dialogPending);
            EXPECT_TRUE(session.traced("dialog").empty());
            // Only the skip key leaves it.
            session.key(KC_K);
            EXPECT_FALSE(dialogs->introPending);
            ASSERT_EQ(session.traced("dialog").size(), 1u);
            EXPECT_EQ(session.traced("dialog")[0].at("text"), "Briefing 0 line 0");
            continue;
        }
        EXPECT_FALSE(dialogs->introPending);
        EXPECT_FALSE(game.dialogPending);
        const std::vector<TraceRecord> lines = session.traced("dialog");
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].at("text"), "Briefing 0 line 0");
    }
}

// The staged sounds, but an introduction music of the given length.
void useIntroductionMusicOf(const HeadlessGame& session, double seconds) {
    namespace fs = std::filesystem;
    const fs::path sounds = fs::path(session.folder) / "sounds";
    fs::remove(sounds); // the link to the staged folder
    fs::create_directory(sounds);
    for (const fs::directory_entry& entry : fs::directory_iterator(THOLM_GAME_DIR "/sounds"))
        fs::create_symlink(entry.path(), sounds / entry.path().filename());
    fs::remove(sounds / "presentazione1.mp3");
    ASSERT_TRUE(writeTone((sounds / "presentazione1.mp3").string(), seconds));
}

// Music that ends before the introduction: the end is reported once, not on every frame, and
// the picture after it still comes when its time has run by the clock.
TEST(Introduction, MusicThatEndsEarlyIsReportedOnceAndThePicturesGoOn) {
    const double musicSeconds = 5.5; // just short of the second picture, at 6 s
    HeadlessGame session({{"PresentationGame.xml", introductionScenes(3)}});
    useIntroductionMusicOf(session, musicSeconds);
    session.key(KC_RETURN);
    DialogManager* dialogs = game.dialogManager;
    ASSERT_EQ(dialogs->introStage, 3);

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(12);
    const std::string reports = standardErrorOf([&] {
        while (dialogs->introStage == 3 && std::chrono::steady_clock::now() < deadline) {
            session.frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    });
    EXPECT_EQ(dialogs->introStage, 4) << "the introduction stalled at the end of its music";
    EXPECT_EQ(dialogs->sceneIndex, 2);
    EXPECT_EQ(countOf(reports, "FMOD errors:"), 1) << reports;
}

} // namespace
