/*
 * Drives the DialogManager through briefings, the end of the last briefing and the defeat dialog,
 * with the dialog XML handed to HeadlessGame as files. Input comes from clicks, keys and
 * continueFrom, and the results are read from the overlay elements, the game's flags and the trace
 * records named "dialog", "music" and "effect". Clearing the trace before each input keeps each
 * check to the records that input caused.
 */
#include "support/HeadlessGame.h"

#include "app/GameApplication.h"
#include "audio/SoundManager.h"
#include "flow/GameController.h"
#include "flow/ScreenFlow.h"
#include "platform/KeyCodes.h"
#include "story/DialogManager.h"

#include <OgreOverlay.h>
#include <OgreOverlayElement.h>
#include <OgreOverlayManager.h>
#include <gtest/gtest.h>

#include <string>

namespace {

// The left mouse button, the click that moves a dialog on.
const int LEFT = MouseEvent::BUTTON0_MASK;

Ogre::OverlayElement* element(const char* name) {
    return Ogre::OverlayManager::getSingleton().getOverlayElement(name);
}

// The music a line started, "stop", or "" when it left the music alone.
std::string musicChange(const HeadlessGame& session) {
    // A shown line may start or stop the music at most once, so more than one record fails the
    // test.
    const std::vector<TraceRecord> music = session.traced("music");
    if (music.empty())
        return "";
    EXPECT_EQ(music.size(), 1u);
    return music[0].at("action") == "stop" ? "stop" : music[0].at("file");
}

// Counts alarm effects; a line is expected to play at most one however many times its text says
// ALARM.
size_t alarms(const HeadlessGame& session) {
    size_t count = 0;
    for (const TraceRecord& effect : session.traced("effect"))
        count += effect.at("name") == "alarm" ? 1 : 0;
    return count;
}

// Seven lines, each exercising a case: empty text hides the board, "none" keeps the previous
// picture and stops the music, upper-case ALARM sounds one alarm per line, lower-case does not, an
// empty actor shows no speaker, and a line without sound leaves the music alone.
const char* const briefingOne = R"(
<dialog actor="Syria" material="Tholm/Syria" sound="capitolo.mp3">Welcome, pilot.</dialog>
<dialog actor="Syria" material="Tholm/Pilot" sound="tensione.mp3"></dialog>
<dialog material="none" sound="none">Silence on every channel.</dialog>
<dialog actor="Jinx" material="Tholm/Alarm" sound="tensione.mp3">Red ALARM ALARM on deck four</dialog>
<dialog actor="Jinx" material="Tholm/Alarm" sound="tensione.mp3">ALARM ALARM again</dialog>
<dialog actor="" material="Tholm/Wingman">Nobody speaks.</dialog>
<dialog actor="Vega" material="Tholm/Pilot">Alarm alarm, in small letters.</dialog>
)";

// What one line is expected to show; board and actor are only compared while the board is visible.
struct LineCase {
    bool boardShown;
    const char* board; // captions, checked while the board is shown
    const char* actor;
    const char* picture;
    const char* music;
    size_t alarms;
};

// Line 0 comes with Continue, each further line with a click.
const LineCase briefingOneLines[] = {
    {true, "Welcome, pilot.", "Syria:", "Tholm/Syria", "capitolo.mp3", 0},
    {false, "", "", "Tholm/Pilot", "tensione.mp3", 0},
    {true, "Silence on every channel.", "", "Tholm/Pilot", "stop", 0},
    {true, "Red ALARM ALARM on deck four", "Jinx:", "Tholm/Alarm", "tensione.mp3", 1},
    {true, "ALARM ALARM again", "Jinx:", "Tholm/Alarm", "tensione.mp3", 1},
    {true, "Nobody speaks.", "", "Tholm/Wingman", "", 0},
    {true, "Alarm alarm, in small letters.", "Vega:", "Tholm/Pilot", "", 0},
};

TEST(Briefing, EachLineShowsItsTextSpeakerPictureAndMusic) {
    HeadlessGame session({{"DialogMission.xml", briefingsXml({{1, briefingOne}})}});
    DialogManager* dialogs = game.dialogManager;
    int lineNumber = 0;
    for (const LineCase& line : briefingOneLines) {
        SCOPED_TRACE(testing::Message() << "line " << lineNumber);
        session.clearTrace();
        if (lineNumber == 0)
            session.continueFrom("1\n");
        else
            session.click(LEFT);

        EXPECT_EQ(session.traced("dialog").size(), 1u);
        // lineIndex points one past the line just shown.
        EXPECT_EQ(dialogs->lineIndex, lineNumber + 1);
        EXPECT_EQ(dialogs->dialogElement->isVisible(), line.boardShown);
        if (line.boardShown) {
            EXPECT_EQ(std::string(dialogs->boardElement->getCaption()), line.board);
            EXPECT_EQ(std::string(dialogs->actorElement->getCaption()), line.actor);
        }
        EXPECT_EQ(dialogs->mainElement->getMaterialName(), line.picture);
        EXPECT_EQ(musicChange(session), line.music);
        EXPECT_EQ(alarms(session), line.alarms);
        ++lineNumber;
    }
}

struct BriefingEndCase {
    int briefing;
    void (*enter)(HeadlessGame& session);
};

// Return then K reaches briefing 0, the way the introduction is skipped.
void skipToFirstBriefing(HeadlessGame& session) {
    session.key(KC_RETURN);
    session.key(KC_K);
}

// Briefings 0, 1, 5 and 7, entered either by skipping the introduction or by continuing from a
// saved mission number.
const BriefingEndCase briefingEnds[] = {
    {0, skipToFirstBriefing},
    {1, [](HeadlessGame& session) { session.continueFrom("1\n"); }},
    {5, [](HeadlessGame& session) { session.continueFrom("5\n"); }},
    {7, [](HeadlessGame& session) { session.continueFrom("7\n"); }},
};

TEST(Briefing, TheClickAfterTheLastLineRequestsTheNextLevel) {
    for (const BriefingEndCase& c : briefingEnds) {
        SCOPED_TRACE(testing::Message() << "briefing " << c.briefing);
        HeadlessGame session({{"DialogMission.xml", briefingsXml()}});
        c.enter(session);
        session.click(LEFT);
        // The default briefings have two lines, so after entering and one click the board holds
        // the last line and the next click is the one after it.
        ASSERT_EQ(game.dialogManager->lineIndex, 2);
        ASSERT_TRUE(game.storyOverlay->isVisible());
        session.clearTrace();
        session.click(LEFT);

        // Ending briefing N starts mission N + 1 and clears every dialog flag, the line index and
        // the story overlay.
        EXPECT_EQ(game.missionNumber, c.briefing + 1);
        EXPECT_FALSE(legacyFlags().dialogMode);
        EXPECT_TRUE(legacyFlags().startLevel);
        EXPECT_FALSE(legacyFlags().dialogPending);
        EXPECT_EQ(game.dialogManager->lineIndex, 0);
        EXPECT_FALSE(game.storyOverlay->isVisible());
        EXPECT_FALSE(game.dialogManager->creditsMode);
        EXPECT_TRUE(session.traced("dialog").empty());
    }
}

// Briefing 8 is the last, so the click after its last line sets mission 9, plays the credits music
// once without looping and shows the credits overlay in place of the dialog board and picture.
TEST(Briefing, TheClickAfterTheLastBriefingRollsTheCredits) {
    HeadlessGame session({{"DialogMission.xml", briefingsXml()}});
    session.continueFrom("8\n");
    session.click(LEFT);
    session.clearTrace();
    session.click(LEFT);

    DialogManager* dialogs = game.dialogManager;
    EXPECT_EQ(game.missionNumber, 9);
    EXPECT_TRUE(dialogs->creditsMode);
    EXPECT_TRUE(legacyFlags().dialogMode);
    const std::vector<TraceRecord> music = session.traced("music");
    ASSERT_EQ(music.size(), 1u);
    EXPECT_EQ(music[0].at("file"), "titoli.mp3");
    EXPECT_EQ(music[0].at("loop"), "false");
    EXPECT_TRUE(element("Tholm/Credits")->isVisible());
    EXPECT_TRUE(element("Tholm/CreditsText")->isVisible());
    EXPECT_FALSE(dialogs->mainElement->isVisible());
    EXPECT_FALSE(dialogs->dialogElement->isVisible());
    EXPECT_TRUE(game.storyOverlay->isVisible());

    session.frame();
    EXPECT_EQ(game.controller->level, nullptr) << "no level follows the last briefing";
}

// Three lost-mission lines: the first says ALARM, the second has "none" for its picture, and the
// last has no actor.
const char* const defeatDialog = R"(<gamedialog>
<dialog material="Tholm/Defeat" sound="sconfitta.mp3">Lost. ALARM ALARM</dialog>
<dialog actor="Demine" material="none">Kneel.</dialog>
<dialog material="Tholm/Zedodovez">A candle is lit.</dialog>
</gamedialog>)";

// Five clicks over three lines show each line once; the extra clicks leave the last line shown,
// and the briefing line index is left at 0.
TEST(DefeatDialog, ShowsItsLinesInOrderWithoutTheAlarmAndStaysOnTheLast) {
    HeadlessGame session({{"end.xml", std::string(defeatDialog)}});
    session.startMission();
    session.clearTrace();
    // What the end of a lost mission does.
    DialogManager* dialogs = game.dialogManager;
    followMission(false);
    for (int click = 0; click < 5; ++click)
        session.click(LEFT);

    const std::vector<TraceRecord> lines = session.traced("dialog");
    ASSERT_EQ(lines.size(), 3u);
    const char* texts[] = {"Lost. ALARM ALARM", "Kneel.", "A candle is lit."};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(lines[i].at("document"), "defeat");
        EXPECT_EQ(lines[i].at("text"), texts[i]);
    }
    // The defeat dialog plays no alarm even though its first line says ALARM.
    EXPECT_EQ(alarms(session), 0u);
    EXPECT_EQ(musicChange(session), "sconfitta.mp3");
    EXPECT_EQ(std::string(dialogs->boardElement->getCaption()), "A candle is lit.");
    EXPECT_EQ(std::string(dialogs->actorElement->getCaption()), "");
    EXPECT_EQ(dialogs->mainElement->getMaterialName(), "Tholm/Zedodovez");
    EXPECT_EQ(dialogs->defeatLineIndex, 3);
    EXPECT_EQ(dialogs->lineIndex, 0);
}

struct SoundNameCase {
    const char* sound;
    bool played;
};

// Any sound name with a path separator, a ".." anywhere or an absolute path is refused: the name
// is printed to standard error and no music starts, while a bare file name plays.
TEST(Briefing, SoundNamesOutsideTheSoundFolderAreReportedAndNotPlayed) {
    const SoundNameCase cases[] = {
        {"../sounds/capitolo.mp3", false},
        {"story/capitolo.mp3", false},
        {"story\\capitolo.mp3", false},
        {"..", false},
        {"capitolo..mp3", false},
        {"/tmp/capitolo.mp3", false},
        {"capitolo.mp3", true},
    };
    for (const SoundNameCase& c : cases) {
        SCOPED_TRACE(c.sound);
        const std::string line =
            std::string("<dialog material=\"none\" sound=\"") + c.sound + "\">A line with music.</dialog>";
        HeadlessGame session({{"DialogMission.xml", briefingsXml({{1, line}})}});
        session.clearTrace();
        testing::internal::CaptureStderr();
        session.continueFrom("1\n");
        const std::string errors = testing::internal::GetCapturedStderr();

        EXPECT_EQ(session.traced("dialog").size(), 1u) << "the line itself is shown";
        EXPECT_EQ(musicChange(session), c.played ? c.sound : "");
        // The error output names the sound exactly when it was refused.
        EXPECT_EQ(errors.find(c.sound) != std::string::npos, !c.played) << errors;
        // A refused name must not stop the music already playing.
        EXPECT_FALSE(game.soundManager->musicReleased) << "the menu music plays on";
    }
}

} // namespace
