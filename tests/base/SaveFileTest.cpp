#include "base/SaveFile.h"
#include "base/UserFolders.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

// Runs each test in a fresh folder: from the build folder the save file lives in the working
// directory.
class SaveFileTest : public testing::Test {
protected:
    void SetUp() override {
        char folder[] = "/tmp/tholm_save_XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        directory = folder;
        ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
        ASSERT_EQ(chdir(directory.c_str()), 0);
    }
    void TearDown() override {
        userFiles = UserFiles();
        std::remove(SAVE_FILE_NAME);
        ASSERT_EQ(chdir(previous), 0);
        rmdir(directory.c_str());
    }
    static void writeRaw(const std::string& content) {
        std::ofstream(SAVE_FILE_NAME, std::ios::binary) << content;
    }
    static std::string readRaw() {
        std::ifstream in(SAVE_FILE_NAME, std::ios::binary);
        std::stringstream content;
        content << in.rdbuf();
        return content.str();
    }
    std::string directory;
    char previous[4096] = {};
};

TEST_F(SaveFileTest, WritesTheNumberAndALineEndAndNothingElse) {
    writeSaveFile(3);
    EXPECT_EQ(readRaw(), "3\n");
    writeSaveFile(-1); // written as given; Continue decides what it means
    EXPECT_EQ(readRaw(), "-1\n");
    EXPECT_FALSE(std::ifstream(std::string(SAVE_FILE_NAME) + ".new").good());
}

TEST_F(SaveFileTest, RoundTripsEveryBriefingNumber) {
    for (int mission = 0; mission <= 8; ++mission) {
        writeSaveFile(mission);
        EXPECT_EQ(readSaveFile(), mission);
    }
}

TEST_F(SaveFileTest, MissingFileReadsAsZero) {
    EXPECT_EQ(readSaveFile(), 0);
}

TEST_F(SaveFileTest, ReadsTheDecimalNumberAtTheStart) {
    struct Case {
        const char* content;
        int expected;
    } cases[] = {
        {"5\n", 5},
        {"7", 7},
        {"  4\n", 4},
        {"6abc", 6},
        {"abc\n", 0},
        {"", 0},
        {"\n", 0},
        {"-3\n", -3},
        {"42\n", 42},
        {"x7\n", 0},
        {"99999999999999\n", 0},
    };
    for (const Case& c : cases) {
        writeRaw(c.content);
        EXPECT_EQ(readSaveFile(), c.expected) << "content: '" << c.content << "'";
    }
}

TEST_F(SaveFileTest, AFailedWriteLeavesTheOldSaveIntact) {
    writeSaveFile(4);
    // A folder where the new file would go: opening it for writing fails, even for root.
    const std::string blocker = std::string(SAVE_FILE_NAME) + ".new";
    ASSERT_EQ(mkdir(blocker.c_str(), 0700), 0);
    writeSaveFile(6);
    rmdir(blocker.c_str());
    EXPECT_EQ(readRaw(), "4\n");
}

// Installed, the save lives in the player's data folder, whatever the working directory is.
TEST_F(SaveFileTest, AnInstalledGameSavesInItsOwnFolderOnly) {
    const std::string folder = directory + "/data";
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    userFiles.saveFile = folder + "/" + SAVE_FILE_NAME;
    writeRaw("2\n"); // a save in the working directory belongs to someone else
    writeSaveFile(7);
    EXPECT_EQ(readSaveFile(), 7);
    EXPECT_EQ(readRaw(), "2\n");
    std::ifstream saved(userFiles.saveFile);
    std::string content((std::istreambuf_iterator<char>(saved)), std::istreambuf_iterator<char>());
    EXPECT_EQ(content, "7\n");
    EXPECT_FALSE(std::ifstream(userFiles.saveFile + ".new").good());
    std::remove(userFiles.saveFile.c_str());
    rmdir(folder.c_str());
}

TEST_F(SaveFileTest, WithoutASaveFileNothingIsWrittenAndNothingRead) {
    userFiles.saveFile = "";
    writeRaw("3\n");
    EXPECT_EQ(readSaveFile(), 0);
    writeSaveFile(5);
    EXPECT_EQ(readRaw(), "3\n");
    EXPECT_FALSE(std::ifstream(".new").good());
}
