/*
 * Drives the main menu by keyboard on a headless game and checks what each key leaves behind. Up
 * and down move the one green entry among the five. Left and right flip autosave or language only
 * on those two rows, and a language flip reloads every story document and the credits caption.
 * Return on Start or Continue tears down the presentation scene and begins the introduction or a
 * saved briefing, and K prepares the first briefing. Each case builds a fresh HeadlessGame, and
 * clearTrace runs just before the key so the traced "menu", "music" and "dialog" records hold only
 * that key's effects.
 */
#include "support/HeadlessGame.h"

#include "app/GameApplication.h"
#include "audio/SoundManager.h"
#include "flow/ScreenFlow.h"
#include "input/Keyboard.h"
#include "platform/KeyCodes.h"
#include "story/DialogManager.h"
#include "story/Presentation.h"

#include <OgreOverlay.h>
#include <OgreOverlayElement.h>
#include <OgreOverlayManager.h>
#include <OgreSceneManager.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// Numbered from 1 in screen order, the same numbers selectedItem holds, as the tests assert right
// after selectMenuEntry; OPTIONS doubles as the entry count in greenEntry.
const int START = 1;
const int CONTINUE = 2;
const int AUTOSAVE = 3;
const int LANGUAGE = 4;
const int OPTIONS = 5;

// The entry drawn green, or 0 unless exactly one is.
int greenEntry() {
    const Presentation* menu = game.presentation;
    const Ogre::OverlayElement* entries[] = {menu->startItem, menu->continueItem, menu->autosaveItem,
                                             menu->languageItem, menu->optionsItem};
    // Stays 0 if no entry is green; a second green entry returns 0 at once, e.g. Start and
    // Continue both green sets green to 1, then returns 0 at entry 2.
    int green = 0;
    for (int entry = 1; entry <= OPTIONS; ++entry) {
        if (entries[entry - 1]->getColour() != Ogre::ColourValue::Green)
            continue;
        if (green)
            return 0;
        green = entry;
    }
    return green;
}

// Wraps the caption in a std::string so EXPECT_EQ compares text with the literals, not pointers.
std::string caption(const Ogre::OverlayElement* element) {
    return element->getCaption();
}

struct SelectionCase {
    int from;
    int key;
    int expected;
};

TEST(MenuKeys, UpAndDownMoveTheHighlightWithinTheFiveEntries) {
    // Up on Start and down on Options are in the list to show the highlight stops at the ends
    // rather than wrapping.
    const SelectionCase cases[] = {
        {START, KC_UP, START},        {OPTIONS, KC_DOWN, OPTIONS},   {START, KC_DOWN, CONTINUE},
        {CONTINUE, KC_UP, START},     {AUTOSAVE, KC_DOWN, LANGUAGE}, {LANGUAGE, KC_UP, AUTOSAVE},
        {LANGUAGE, KC_DOWN, OPTIONS}, {OPTIONS, KC_UP, LANGUAGE},
    };
    for (const SelectionCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.from << " key " << c.key);
        // A new session per case, so no earlier move or highlight carries into the next case.
        HeadlessGame session;
        session.selectMenuEntry(c.from);
        ASSERT_EQ(game.presentation->selectedItem, c.from);
        session.clearTrace();
        session.key(c.key);
        EXPECT_EQ(game.presentation->selectedItem, c.expected);
        EXPECT_EQ(greenEntry(), c.expected);
        // One traced refresh only when the highlight moved: Options with down stays at 5 and
        // expects none.
        const size_t refreshes = c.expected == c.from ? 0 : 1;
        EXPECT_EQ(session.traced("menu").size(), refreshes);
    }
}

struct OptionCase {
    int entry;
    int key;
    bool togglesAutosave;
    bool togglesLanguage;
};

TEST(MenuKeys, LeftAndRightToggleOnlyTheAutosaveAndLanguageEntries) {
    const OptionCase cases[] = {
        {START, KC_LEFT, false, false},    {START, KC_RIGHT, false, false},
        {CONTINUE, KC_LEFT, false, false}, {CONTINUE, KC_RIGHT, false, false},
        {AUTOSAVE, KC_LEFT, true, false},  {AUTOSAVE, KC_RIGHT, true, false},
        {LANGUAGE, KC_LEFT, false, true},  {LANGUAGE, KC_RIGHT, false, true},
        {OPTIONS, KC_LEFT, false, false},  {OPTIONS, KC_RIGHT, false, false},
    };
    for (const OptionCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "entry " << c.entry << " key " << c.key);
        HeadlessGame session;
        Presentation* menu = game.presentation;
        session.selectMenuEntry(c.entry);
        // Two presses of the same key: the first flips the setting and the second flips it back,
        // from the defaults autosave on and Italian. On the Autosave row, press 1 gives autosave =
        // !(true && true) = false and press 2 gives !(true && false) = true.
        for (int press = 1; press <= 2; ++press) {
            session.key(c.key);
            const bool toggledOnce = press == 1;
            const bool autosave = !(c.togglesAutosave && toggledOnce);
            const bool english = c.togglesLanguage && toggledOnce;
            EXPECT_EQ(game.autosave, autosave) << "press " << press;
            EXPECT_EQ(game.english, english) << "press " << press;
            EXPECT_EQ(caption(menu->autosaveItem), autosave ? "   Autosave Yes" : "   Autosave No");
            EXPECT_EQ(caption(menu->languageItem), english ? "   Language ENG" : "   Language ITA");
            EXPECT_EQ(menu->selectedItem, c.entry);
            // Toggling never leaves the menu.
            EXPECT_TRUE(legacyFlags().presentationMode);
        }
    }
}

struct LanguageFiles {
    std::string mark;
    const char* briefings;
    const char* scenes;
    const char* defeat;
    const char* credits;
};

// Italian first, then English; markedStoryFiles writes each language's four story files with its
// mark.
const LanguageFiles languageFiles[] = {
    {"IT", "DialogMission.xml", "PresentationGame.xml", "end.xml", "Credits.xml"},
    {"EN", "EnglishDialogMission.xml", "EnglishPresentationGame.xml", "EnglishEnd.xml", "EnglishCredits.xml"},
};

// Each story file begins with its language's mark: "IT briefing", "EN scene" and so on.
std::map<std::string, std::string> markedStoryFiles() {
    std::map<std::string, std::string> files;
    for (const LanguageFiles& language : languageFiles) {
        const std::string& mark = language.mark;
        // briefingsXml replaces mission 0's dialog with the marked line, so the first briefing
        // text names its language.
        files[language.briefings] =
            briefingsXml({{0, "<dialog material=\"none\">" + mark + " briefing</dialog>"}});
        files[language.scenes] =
            "<presentation><scene material=\"none\">" + mark + " scene</scene></presentation>";
        files[language.defeat] =
            "<gamedialog><dialog material=\"none\">" + mark + " defeat</dialog></gamedialog>";
        files[language.credits] = "<credits><lavoro>" + mark + " credits</lavoro></credits>";
    }
    return files;
}

// The first text of each story document the dialog manager holds, and of the credits roll.
std::vector<std::string> loadedStoryMarks() {
    DialogManager* dialogs = game.dialogManager;
    // The credits are checked twice: in the parsed document and in the overlay caption the roll
    // shows.
    const std::string creditsCaption =
        Ogre::OverlayManager::getSingleton().getOverlayElement("Tholm/CreditsText")->getCaption();
    // Only the first child of each document is read; the substr(0, 10) keeps exactly "IT credits"
    // or "EN credits" and drops whatever the roll adds after it.
    return {dialogs->missionDialogs.childNamed("mission", 0).childNamed("dialog", 0).textAt(0),
            dialogs->presentationScenes.childNamed("scene", 0).textAt(0),
            dialogs->defeatDialogs.childNamed("dialog", 0).textAt(0),
            dialogs->creditsDocument.childNamed("lavoro", 0).textAt(0), creditsCaption.substr(0, 10)};
}

TEST(MenuKeys, SwitchingTheLanguageTwiceReturnsToTheItalianDocuments) {
    HeadlessGame session(markedStoryFiles());
    const std::vector<std::string> italian = {"IT briefing", "IT scene", "IT defeat", "IT credits",
                                              "IT credits"};
    const std::vector<std::string> english = {"EN briefing", "EN scene", "EN defeat", "EN credits",
                                              "EN credits"};
    // The marked files load at start-up, so the Italian set is in place before any key.
    ASSERT_EQ(loadedStoryMarks(), italian);
    session.selectMenuEntry(LANGUAGE);
    session.key(KC_RIGHT);
    EXPECT_EQ(loadedStoryMarks(), english);
    // Left toggles as right does, so the second toggle restores the Italian documents and caption.
    session.key(KC_LEFT);
    EXPECT_EQ(loadedStoryMarks(), italian);
    EXPECT_EQ(caption(game.presentation->languageItem), "   Language ITA");
}

// Return on the two option rows must change nothing: no scene change, no music or dialog traced,
// both settings at their defaults.
TEST(MenuKeys, ReturnOnTheOptionEntriesDoesNothing) {
    for (int entry : {AUTOSAVE, LANGUAGE}) {
        SCOPED_TRACE(testing::Message() << "entry " << entry);
        HeadlessGame session;
        session.selectMenuEntry(entry);
        session.clearTrace();
        session.key(KC_RETURN);
        EXPECT_TRUE(legacyFlags().presentationMode);
        EXPECT_TRUE(game.presentation->menuOverlay->isVisible());
        EXPECT_FALSE(game.storyOverlay->isVisible());
        EXPECT_TRUE(game.sceneManager->hasSceneNode("PresentationCameraNode"));
        EXPECT_TRUE(game.autosave);
        EXPECT_FALSE(game.english);
        EXPECT_TRUE(session.traced("music").empty());
        EXPECT_TRUE(session.traced("dialog").empty());
    }
}

// Leaving the presentation leaves an empty scene: no presentation camera node, the camera
// detached, no children under the root and no sky box.
void expectPresentationLeft() {
    EXPECT_FALSE(legacyFlags().presentationMode);
    EXPECT_TRUE(game.storyOverlay->isVisible());
    EXPECT_FALSE(game.presentation->menuOverlay->isVisible());
    EXPECT_FALSE(game.sceneManager->hasSceneNode("PresentationCameraNode"));
    EXPECT_FALSE(game.camera->isAttached());
    EXPECT_EQ(game.sceneManager->getRootSceneNode()->numChildren(), 0u);
    EXPECT_FALSE(game.sceneManager->isSkyBoxEnabled());
}

// Reads the file itself, so the expected text follows whatever file the session holds instead of a
// written literal.
std::string firstSceneText(const char* file) {
    return XmlNode::openRequired(file, "presentation").childNamed("scene", 0).textAt(0);
}

TEST(MenuKeys, StartLeavesThePresentationAndBeginsTheIntroduction) {
    HeadlessGame session;
    session.clearTrace();
    session.key(KC_RETURN);

    expectPresentationLeft();
    const std::vector<TraceRecord> music = session.traced("music");
    ASSERT_EQ(music.size(), 2u);
    EXPECT_EQ(music[0].at("action"), "stop");
    EXPECT_EQ(music[1].at("action"), "play");
    EXPECT_EQ(music[1].at("file"), "presentazione1.mp3");
    const std::vector<TraceRecord> lines = session.traced("dialog");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].at("document"), "presentation");
    EXPECT_EQ(lines[0].at("index"), "0");
    EXPECT_EQ(lines[0].at("text"), firstSceneText("PresentationGame.xml"));
    EXPECT_EQ(game.dialogManager->introStage, 3);
    EXPECT_TRUE(legacyFlags().dialogMode);
    EXPECT_TRUE(legacyFlags().dialogPending);
}

struct ContinueCase {
    const char* saveFile; // null: no save file
    int missionNumber;
    bool introduction;
};

TEST(MenuKeys, ContinueResumesTheSavedBriefingOrStartsANewGame) {
    // Of the saves tried, only 4 and 8 resume a briefing; 0, 9, -3, text, an empty file and no
    // file all start a new game at mission 0 with the introduction.
    const ContinueCase cases[] = {
        {nullptr, 0, true},  {"4\n", 4, false}, {"8\n", 8, false}, {"0\n", 0, true},
        {"four\n", 0, true}, {"9\n", 0, true},  {"-3\n", 0, true}, {"", 0, true},
    };
    for (const ContinueCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "save file " << (c.saveFile ? c.saveFile : "(none)"));
        HeadlessGame session({{"DialogMission.xml", briefingsXml()}});
        // Writes an empty file for the "" case, which is a separate case from a missing file.
        if (c.saveFile)
            session.writeFile("svgm.tholm", c.saveFile);
        session.selectMenuEntry(CONTINUE);
        session.clearTrace();
        session.key(KC_RETURN);

        expectPresentationLeft();
        EXPECT_EQ(game.missionNumber, c.missionNumber);
        EXPECT_EQ(game.dialogManager->skipIntro, !c.introduction);
        EXPECT_EQ(legacyFlags().dialogPending, c.introduction);
        const std::vector<TraceRecord> music = session.traced("music");
        const std::vector<TraceRecord> lines = session.traced("dialog");
        ASSERT_EQ(lines.size(), 1u);
        if (c.introduction) {
            ASSERT_EQ(music.size(), 2u);
            EXPECT_EQ(music[0].at("action"), "stop");
            EXPECT_EQ(music[1].at("file"), "presentazione1.mp3");
            EXPECT_EQ(lines[0].at("document"), "presentation");
            EXPECT_EQ(lines[0].at("index"), "0");
            // The introduction path shows the presentation's first scene, so the briefing checks
            // below do not apply to it.
            continue;
        }
        // The menu music plays on until a line names other music.
        EXPECT_TRUE(music.empty());
        EXPECT_FALSE(game.soundManager->musicReleased);
        EXPECT_EQ(lines[0].at("document"), "mission");
        EXPECT_EQ(lines[0].at("text"), "Briefing " + std::to_string(c.missionNumber) + " line 0");
        EXPECT_EQ(game.dialogManager->lineIndex, 1);
    }
}

TEST(MenuKeys, SkipKeyInTheMenuPreparesTheFirstBriefingAndStartContinuesIt) {
    HeadlessGame session({{"DialogMission.xml", briefingsXml()}});
    session.clearTrace();
    session.key(KC_K);

    EXPECT_TRUE(legacyFlags().presentationMode);
    EXPECT_TRUE(game.presentation->menuOverlay->isVisible());
    EXPECT_FALSE(game.dialogManager->introPending);
    EXPECT_TRUE(game.dialogManager->skipIntro);
    EXPECT_TRUE(game.soundManager->musicReleased);
    std::vector<TraceRecord> lines = session.traced("dialog");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].at("text"), "Briefing 0 line 0");

    session.clearTrace();
    session.key(KC_RETURN);
    expectPresentationLeft();
    lines = session.traced("dialog");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].at("text"), "Briefing 0 line 1");
}

TEST(MenuKeys, SkipKeyInTheMenuThenContinueShowsTheSavedBriefingFromItsFirstLine) {
    HeadlessGame session({{"DialogMission.xml", briefingsXml()}});
    session.writeFile("svgm.tholm", "4\n");
    session.key(KC_K);
    session.selectMenuEntry(CONTINUE);
    session.clearTrace();
    session.key(KC_RETURN);

    const std::vector<TraceRecord> lines = session.traced("dialog");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].at("text"), "Briefing 4 line 0");
    EXPECT_EQ(game.dialogManager->lineIndex, 1);
}

TEST(MenuKeys, SkipKeyOutsideTheIntroductionDoesNothing) {
    HeadlessGame session({{"DialogMission.xml", briefingsXml()}});
    session.continueFrom("4\n");
    ASSERT_FALSE(legacyFlags().dialogPending);
    session.clearTrace();
    session.key(KC_K);

    EXPECT_TRUE(session.traced("music").empty());
    EXPECT_TRUE(session.traced("dialog").empty());
    EXPECT_FALSE(game.soundManager->musicReleased);
    EXPECT_EQ(game.dialogManager->lineIndex, 1);
    EXPECT_EQ(game.missionNumber, 4);
}

TEST(MenuKeys, EnglishChosenBeforeStartTellsTheIntroductionInEnglish) {
    HeadlessGame session;
    session.selectMenuEntry(LANGUAGE);
    // Right on the Language row switches to English before Start is pressed.
    session.key(KC_RIGHT);
    session.selectMenuEntry(START);
    session.clearTrace();
    session.key(KC_RETURN);

    const std::vector<TraceRecord> lines = session.traced("dialog");
    ASSERT_EQ(lines.size(), 1u);
    const std::string english = firstSceneText("EnglishPresentationGame.xml");
    EXPECT_EQ(lines[0].at("text"), english);
    // Guards the test: with identical first scenes in both files it would pass whichever language
    // was read.
    EXPECT_NE(english, firstSceneText("PresentationGame.xml"));
}

} // namespace
