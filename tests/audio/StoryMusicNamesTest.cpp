// The story files start music by file name in their lines' `sound` attributes: every name they
// give is a file of the game's music table, or "none", which stops the music, or empty, which
// keeps it. Checked first on small documents, then on every story file of the game.
#include "audio/SoundFiles.h"
#include "story/XmlNode.h"

#include <gtest/gtest.h>
#include <strings.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

const char* const kStopMusic = "none";

bool namesTableMusic(const std::string& sound) {
    return sound.empty() || sound == kStopMusic || findMusicFile(sound.c_str()) != nullptr;
}

// Attribute names compare without regard to case, as the game reads them.
void collectSounds(const XmlElement* element, std::vector<std::string>& sounds) {
    for (const XmlAttribute& attribute : element->attributes) {
        if (strcasecmp(attribute.name.c_str(), "sound") == 0)
            sounds.push_back(attribute.value);
    }
    for (const XmlElement* child : element->children)
        collectSounds(child, sounds);
}

// Every `sound` value of the document, at any depth; false when it does not parse.
bool readSounds(const std::string& text, std::vector<std::string>& sounds) {
    XmlParseResult result;
    XmlElement* document = parseXmlDocument(text.c_str(), &result);
    if (!document)
        return false;
    collectSounds(document, sounds);
    releaseXmlElement(document);
    return true;
}

std::vector<std::string> outsideTheTable(const std::vector<std::string>& sounds) {
    std::vector<std::string> outside;
    for (const std::string& sound : sounds) {
        if (!namesTableMusic(sound))
            outside.push_back(sound);
    }
    return outside;
}

struct DocumentCase {
    const char* text;
    std::vector<std::string> outside;
};

const DocumentCase kDocuments[] = {
    {"<mission><dialog sound=\"capitolo.mp3\">a</dialog><dialog sound=\"none\">b</dialog>"
     "<dialog sound=\"\">c</dialog><dialog>d</dialog></mission>",
     {}},
    {"<mission><dialog sound=\"battle4.mp3\">a</dialog></mission>", {"battle4.mp3"}},
    {"<mission><dialog sound=\"Capitolo.mp3\">a</dialog></mission>", {"Capitolo.mp3"}},
    {"<mission><dialog sound=\"None\">a</dialog></mission>", {"None"}},
    {"<mission><chapter><dialog sound=\"laser1.wav\">a</dialog></chapter></mission>", {"laser1.wav"}},
    {"<mission sound=\"tensione.mp3\"><dialog SOUND=\"sounds/vittoria.mp3\"/></mission>",
     {"sounds/vittoria.mp3"}},
};

TEST(StoryMusicNames, AnyNameOutsideTheMusicTableIsFound) {
    for (const DocumentCase& c : kDocuments) {
        std::vector<std::string> sounds;
        ASSERT_TRUE(readSounds(c.text, sounds)) << c.text;
        EXPECT_EQ(outsideTheTable(sounds), c.outside) << c.text;
    }
}

std::string contentsOf(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(StoryMusicNames, EveryStoryFileNamesOnlyMusicOfTheTable) {
    const std::filesystem::path folder = std::filesystem::path(THOLM_SOURCE_DIR) / "assets" / "story";
    int files = 0, named = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".xml")
            continue;
        ++files;
        std::vector<std::string> sounds;
        ASSERT_TRUE(readSounds(contentsOf(entry.path()), sounds)) << entry.path();
        EXPECT_EQ(outsideTheTable(sounds), std::vector<std::string>()) << entry.path();
        for (const std::string& sound : sounds)
            named += findMusicFile(sound.c_str()) ? 1 : 0;
    }
    const int storyFiles = 8;
    EXPECT_EQ(files, storyFiles);
    EXPECT_GT(named, 0) << "no story line starts any music: the check saw nothing";
}

} // namespace
