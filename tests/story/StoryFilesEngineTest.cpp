// The story files as staged for the game: the schema the dialog board reads, every picture and
// music they name exists, the two languages tell the same story line for line, and every line
// fits the board. Also every overlay, element and material the story screens look up by name.
#include "story/DialogManager.h"
#include "story/XmlNode.h"
#include "support/HeadlessOgre.h"

#include <OgreMaterialManager.h>
#include <OgreOverlayManager.h>
#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

// Every row of the introduction's timeline shows the next scene, but the last, which ends it.
const int SCENE_COUNT = INTRO_STAGE_COUNT - 1;
// The limit for one row on the board, counted in characters by checkLine, not in bytes.
const size_t BOARD_LINE_CHARACTERS = 60;
// The largest number of rows a single line of text may fill on the board.
const int BOARD_LINES = 5;

// File names of one language's story, relative to THOLM_GAME_DIR.
struct Language {
    const char* name;
    const char* briefings;
    const char* scenes;
    const char* defeat;
    const char* credits;
};

// Italian must come first and English second: BothLanguagesTellTheSameStoryLineForLine takes them
// by index.
const Language languages[] = {
    {"Italian", "DialogMission.xml", "PresentationGame.xml", "end.xml", "Credits.xml"},
    {"English", "EnglishDialogMission.xml", "EnglishPresentationGame.xml", "EnglishEnd.xml",
     "EnglishCredits.xml"},
};

XmlNode load(const char* file, const char* root) {
    XmlParseResult result;
    // Reads the file under THOLM_GAME_DIR and looks for the named root among its top-level
    // elements.
    XmlNode node = XmlNode::readFile((std::string(THOLM_GAME_DIR) + "/" + file).c_str(), root, &result);
    // Any nonzero code fails the test with its message and its line and column. The node is
    // returned anyway, so the calling test goes on.
    EXPECT_EQ(result.code, 0) << file << ": " << XmlNode::resultMessage(result.code) << " at " << result.line
                              << ":" << result.column;
    return node;
}

std::vector<XmlNode> children(const XmlNode& parent, const char* name) {
    std::vector<XmlNode> found;
    // childNamed counts only children with that name, so the loop stops at the first index that
    // has no such child. A null parent yields an empty list.
    for (int i = 0; !parent.childNamed(name, i).isNull(); ++i)
        found.push_back(parent.childNamed(name, i));
    return found;
}

std::string attribute(const XmlNode& node, const char* name) {
    const char* value = node.attributeValue(name);
    // An absent attribute reads as an empty string. This makes a missing sound and an empty one
    // look the same to shape.
    return value ? value : "";
}

bool soundExists(const std::string& file) {
    struct stat info;
    // Only checks that stat succeeds on the path under sounds/.
    return stat((std::string(THOLM_GAME_DIR) + "/sounds/" + file).c_str(), &info) == 0;
}

// Checks one line of a briefing, a scene or the defeat dialog; returns its text.
std::string checkLine(const XmlNode& line, bool mayHaveSound) {
    const std::string material = attribute(line, "material");
    EXPECT_FALSE(material.empty()) << "every line names a picture, or none";
    // "none" stands for a line with no picture, so there is nothing to look up.
    if (material != "none") {
        EXPECT_TRUE(Ogre::MaterialManager::getSingleton().resourceExists(material)) << material;
    }
    const std::string sound = attribute(line, "sound");
    // Scene lines may not carry a sound attribute at all, not even "none".
    if (!mayHaveSound) {
        EXPECT_TRUE(sound.empty());
    }
    // An empty or "none" sound means the line is silent.
    if (!sound.empty() && sound != "none") {
        EXPECT_TRUE(isPlainSoundFileName(sound)) << sound;
        EXPECT_TRUE(soundExists(sound)) << sound;
    }
    // Only the first text piece is read; a line with no text counts as empty.
    const std::string text = line.textAt(0) ? line.textAt(0) : "";
    int lines = 1;
    size_t start = 0;
    // Walks the rows between line breaks. When find returns npos, the last row runs to the end of
    // the text and the loop breaks. For example, "ab\ncd" gives the rows "ab" and "cd", and lines
    // ends at 2.
    for (size_t end = text.find('\n');; end = text.find('\n', start)) {
        const std::string row =
            text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // Characters, not bytes: the accents take two bytes each in UTF-8.
        size_t characters = 0;
        for (unsigned char c : row)
            characters += (c & 0xC0) != 0x80;
        EXPECT_LE(characters, BOARD_LINE_CHARACTERS) << row;
        // An empty row passes; otherwise the row must not begin with a blank.
        EXPECT_TRUE(row.empty() || row[0] != ' ') << "a leading blank shows on the board: " << row;
        if (end == std::string::npos)
            break;
        start = end + 1;
        ++lines;
    }
    // lines counts the rows, starting at 1 for text with no break.
    EXPECT_LE(lines, BOARD_LINES) << text;
    return text;
}

// What must match between the two languages: who speaks, what is shown, what plays.
std::string shape(const XmlNode& line) {
    // The text itself is left out because it differs between the languages; the '|' keeps the
    // three parts apart.
    return attribute(line, "actor") + "|" + attribute(line, "material") + "|" + attribute(line, "sound");
}

// The engine member is built before each test body, and checkLine and the overlay test need the
// material and overlay managers it provides.
class StoryFiles : public testing::Test {
protected:
    HeadlessOgre engine;
};

TEST_F(StoryFiles, BriefingsFollowTheSchemaAndNameOnlyWhatExists) {
    for (const Language& language : languages) {
        SCOPED_TRACE(language.name);
        XmlNode root = load(language.briefings, "gamedialog");
        const std::vector<XmlNode> missions = children(root, "mission");
        ASSERT_EQ(missions.size(), size_t(BRIEFING_COUNT));
        // Reset for each language, so each language must sound the alarm on its own.
        bool alarm = false;
        for (const XmlNode& mission : missions) {
            const std::vector<XmlNode> lines = children(mission, "dialog");
            ASSERT_FALSE(lines.empty());
            for (const XmlNode& line : lines)
                alarm |= checkLine(line, true).find("ALARM ALARM") != std::string::npos;
        }
        EXPECT_TRUE(alarm) << "the story sounds the alarm at least once";
    }
}

TEST_F(StoryFiles, TheIntroductionHasASceneForEveryChangeOfItsTimelineSoItEndsByItself) {
    for (const Language& language : languages) {
        SCOPED_TRACE(language.name);
        // The root loaded here is a temporary, but the child handles it returns keep their nodes
        // alive, as XmlNode handles share and count references.
        const std::vector<XmlNode> scenes = children(load(language.scenes, "presentation"), "scene");
        ASSERT_EQ(scenes.size(), size_t(SCENE_COUNT));
        for (size_t i = 0; i < scenes.size(); ++i) {
            // Picture names are numbered from 1: scene 0 must show Tholm/Intro1.
            EXPECT_EQ(attribute(scenes[i], "material"), "Tholm/Intro" + std::to_string(i + 1));
            EXPECT_FALSE(checkLine(scenes[i], false).empty());
        }
    }
}

TEST_F(StoryFiles, TheDefeatDialogAndTheCreditsHaveTheirParts) {
    for (const Language& language : languages) {
        SCOPED_TRACE(language.name);
        const std::vector<XmlNode> defeat = children(load(language.defeat, "gamedialog"), "dialog");
        ASSERT_FALSE(defeat.empty());
        for (const XmlNode& line : defeat)
            checkLine(line, true);
        // The credits root is "credits", and its blocks are "lavoro" elements, each of which needs
        // a text.
        const std::vector<XmlNode> blocks = children(load(language.credits, "credits"), "lavoro");
        ASSERT_FALSE(blocks.empty());
        for (const XmlNode& block : blocks)
            EXPECT_NE(block.textAt(0), nullptr);
    }
}

TEST_F(StoryFiles, BothLanguagesTellTheSameStoryLineForLine) {
    const Language& italian = languages[0];
    const Language& english = languages[1];
    XmlNode italianBriefings = load(italian.briefings, "gamedialog");
    XmlNode englishBriefings = load(english.briefings, "gamedialog");
    // A mission index with no mission gives a null node and no lines on that side. The number of
    // missions is checked by the briefings test.
    for (int mission = 0; mission < BRIEFING_COUNT; ++mission) {
        const std::vector<XmlNode> a = children(italianBriefings.childNamed("mission", mission), "dialog");
        const std::vector<XmlNode> b = children(englishBriefings.childNamed("mission", mission), "dialog");
        ASSERT_EQ(a.size(), b.size()) << "briefing " << mission;
        for (size_t i = 0; i < a.size(); ++i)
            EXPECT_EQ(shape(a[i]), shape(b[i])) << "briefing " << mission << " line " << i;
    }
    const std::vector<XmlNode> a = children(load(italian.defeat, "gamedialog"), "dialog");
    const std::vector<XmlNode> b = children(load(english.defeat, "gamedialog"), "dialog");
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i)
        EXPECT_EQ(shape(a[i]), shape(b[i]));
}

TEST_F(StoryFiles, EveryOverlayElementAndMaterialTheStoryScreensUseExists) {
    auto& overlays = Ogre::OverlayManager::getSingleton();
    for (const char* name : {"Tholm/StartOverlay", "Tholm/TholmOverlay", "Tholm/TholmMission"})
        EXPECT_NE(overlays.getByName(name), nullptr) << name;
    for (const char* name : {"Tholm/MainTitle", "Tholm/Start", "Tholm/Continue", "Tholm/AutoSave",
                             "Tholm/Language", "Tholm/Main", "Tholm/DialogBoardActor", "Tholm/DialogBoard",
                             "Tholm/Dialod", "Tholm/Credits", "Tholm/CreditsText"})
        EXPECT_TRUE(overlays.hasOverlayElement(name)) << name;
    // Checks the material name as the story screens spell it.
    EXPECT_TRUE(Ogre::MaterialManager::getSingleton().resourceExists("THOLM/ely7"));
}

} // namespace
