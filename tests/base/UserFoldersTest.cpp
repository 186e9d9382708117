/*
 * Tests where an installed game keeps its files. xdgGameFolder chooses an XDG base folder or falls
 * back to HOME. installedUserFiles turns an XdgEnvironment into the engine config, settings, save
 * and log paths, and makes their folders. makeFolders creates a folder with its parents,
 * installedDataFolder decides whether an executable is installed, and pathFrom resolves paths
 * given at the start. Each test gets its own temporary root, which at() puts in place of "@" in
 * table paths. TearDown resets the shared userFiles, which one test assigns and readSaveFile
 * reads.
 */
#include "base/UserFolders.h"
#include "base/SaveFile.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>

namespace fs = std::filesystem;

// Every test works in a fresh temporary folder; "@" in a table's paths stands for it.
class UserFoldersTest : public testing::Test {
protected:
    void SetUp() override {
        char folder[] = "/tmp/tholm_folders_XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        root = folder;
    }
    // userFiles is reset before the root is removed, so no later test finds paths into a folder
    // that no longer exists.
    void TearDown() override {
        userFiles = UserFiles();
        fs::remove_all(root);
    }
    // A null pattern gives an empty string, so tables can mark an unset value. Only the first "@"
    // is replaced.
    std::string at(const char* pattern) const {
        if (!pattern)
            return "";
        std::string path = pattern;
        const size_t mark = path.find('@');
        if (mark != std::string::npos)
            path.replace(mark, 1, root);
        return path;
    }
    static void writeFile(const std::string& path, const std::string& content) {
        fs::create_directories(fs::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << content;
    }
    static std::string readFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream content;
        content << in.rdbuf();
        return content.str();
    }
    // Returns only the permission bits, or 0 when stat fails, so a missing folder never matches
    // 0700.
    static mode_t permissions(const std::string& path) {
        struct stat info;
        return stat(path.c_str(), &info) == 0 ? info.st_mode & 0777 : 0;
    }
    std::string root;
};

// A trailing slash is dropped. A null, empty or relative value falls back to HOME plus the given
// subfolder. With neither a usable value nor an absolute HOME, the result is empty.
TEST_F(UserFoldersTest, TheGameFolderUnderABaseFolder) {
    struct Case {
        const char* value;
        const char* home;
        const char* expected;
    } cases[] = {
        {"/x/config", "/home/p", "/x/config/tholm"},
        {"/x/config/", "/home/p", "/x/config/tholm"},
        {nullptr, "/home/p", "/home/p/.config/tholm"},
        {"", "/home/p", "/home/p/.config/tholm"},
        {"relative/config", "/home/p", "/home/p/.config/tholm"}, // not absolute: no value
        {"/x/config", nullptr, "/x/config/tholm"},
        {nullptr, "/home/p/", "/home/p/.config/tholm"},
        {nullptr, nullptr, ""},
        {"", "", ""},
        {nullptr, "home/p", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(xdgGameFolder(c.value, c.home, ".config"), c.expected)
            << "value " << (c.value ? c.value : "(unset)") << ", home " << (c.home ? c.home : "(unset)");
}

TEST_F(UserFoldersTest, InstalledFilesGoWhereTheEnvironmentSays) {
    struct Case {
        const char* name;
        XdgEnvironment environment;
        const char* ogreConfig;
        const char* saveFile;
        const char* ogreLog;
    } cases[] = {
        {"unset",
         {nullptr, nullptr, nullptr, "@/home"},
         "@/home/.config/tholm/ogre.cfg",
         "@/home/.local/share/tholm/svgm.tholm",
         "@/home/.cache/tholm/ogre.log"},
        {"empty",
         {"", "", "", "@/home"},
         "@/home/.config/tholm/ogre.cfg",
         "@/home/.local/share/tholm/svgm.tholm",
         "@/home/.cache/tholm/ogre.log"},
        {"set, folders missing several levels deep",
         {"@/x/c/f", "@/x/d/f", "@/x/k/f", "@/home"},
         "@/x/c/f/tholm/ogre.cfg",
         "@/x/d/f/tholm/svgm.tholm",
         "@/x/k/f/tholm/ogre.log"},
        {"set without a home",
         {"@/c", "@/d", "@/k", nullptr},
         "@/c/tholm/ogre.cfg",
         "@/d/tholm/svgm.tholm",
         "@/k/tholm/ogre.log"},
        {"relative values",
         {"c", "d", "k", "@/home"},
         "@/home/.config/tholm/ogre.cfg",
         "@/home/.local/share/tholm/svgm.tholm",
         "@/home/.cache/tholm/ogre.log"},
        {"one set",
         {nullptr, "@/d", "", "@/home"},
         "@/home/.config/tholm/ogre.cfg",
         "@/d/tholm/svgm.tholm",
         "@/home/.cache/tholm/ogre.log"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string configHome = at(c.environment.configHome), dataHome = at(c.environment.dataHome),
                          cacheHome = at(c.environment.cacheHome), home = at(c.environment.home);
        // Keeps a null entry null so an unset variable stays distinct from an empty one. The
        // pointers come from strings that live through this loop pass.
        auto value = [](const char* given, const std::string& path) {
            return given ? path.c_str() : nullptr;
        };
        const XdgEnvironment environment = {
            value(c.environment.configHome, configHome), value(c.environment.dataHome, dataHome),
            value(c.environment.cacheHome, cacheHome), value(c.environment.home, home)};
        // When every folder can be made, nothing is printed to standard error.
        testing::internal::CaptureStderr();
        const UserFiles files = installedUserFiles(environment);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(files.ogreConfig, at(c.ogreConfig));
        EXPECT_EQ(files.saveFile, at(c.saveFile));
        EXPECT_EQ(files.ogreLog, at(c.ogreLog));
        EXPECT_EQ(files.settingsFile, (fs::path(at(c.ogreConfig)).parent_path() / "settings.cfg").string())
            << "the game's settings beside the engine's";
        // Each file's folder must exist with mode 0700, even when it was missing several levels
        // deep.
        for (const std::string& file : {files.ogreConfig, files.saveFile, files.ogreLog}) {
            const std::string folder = fs::path(file).parent_path();
            EXPECT_TRUE(fs::is_directory(folder)) << folder;
            EXPECT_EQ(permissions(folder), 0700u) << folder;
        }
        // Removes the folders this case made, so the next case has to make its own instead of
        // finding them.
        fs::remove_all(root + "/home");
        fs::remove_all(root + "/x");
    }
}

TEST_F(UserFoldersTest, AFolderThatCannotBeMadeIsNamedOnceAndItsFileIsNotWritten) {
    // A regular file stands where the data folder's parent should be. Only the save path comes
    // back empty, and the message gives the folder and the system's reason.
    writeFile(root + "/blocker", "a file where a folder should be");
    const std::string config = root + "/c", blocked = root + "/blocker/data", cache = root + "/k";
    testing::internal::CaptureStderr();
    const UserFiles files = installedUserFiles({config.c_str(), blocked.c_str(), cache.c_str(), nullptr});
    const std::string messages = testing::internal::GetCapturedStderr();
    EXPECT_EQ(files.saveFile, "");
    EXPECT_EQ(files.ogreConfig, config + "/tholm/ogre.cfg");
    EXPECT_EQ(files.ogreLog, cache + "/tholm/ogre.log");
    EXPECT_EQ(messages,
              "Cannot make the folder '" + blocked + "/tholm' (Not a directory): the game is not saved.\n");
}

TEST_F(UserFoldersTest, WithoutAnyFolderEachFileIsReportedAndNoneIsWritten) {
    testing::internal::CaptureStderr();
    // Config is unset, data is empty, cache is relative and there is no HOME. Each file gets one
    // message, and the settings file is empty along with the engine config.
    const UserFiles files = installedUserFiles({nullptr, "", "relative", nullptr});
    const std::string messages = testing::internal::GetCapturedStderr();
    EXPECT_EQ(files.ogreConfig, "");
    EXPECT_EQ(files.settingsFile, "");
    EXPECT_EQ(files.saveFile, "");
    EXPECT_EQ(files.ogreLog, "");
    EXPECT_EQ(messages,
              "Neither XDG_CONFIG_HOME nor HOME names a folder: the game's and the engine's settings are not "
              "kept.\n"
              "Neither XDG_DATA_HOME nor HOME names a folder: the game is not saved.\n"
              "Neither XDG_CACHE_HOME nor HOME names a folder: the engine's log is not written.\n");
}

TEST_F(UserFoldersTest, ThePlayersExistingFilesAreFoundAndLeftAsTheyAre) {
    const std::string home = root + "/home";
    const std::string save = home + "/.local/share/tholm/svgm.tholm";
    const std::string config = home + "/.config/tholm/ogre.cfg";
    writeFile(save, "5\n");
    writeFile(config, "Render System=OpenGL Rendering Subsystem\n");
    // The existing data folder is given mode 0755 to show that installedUserFiles does not change
    // it.
    fs::permissions(home + "/.local/share/tholm", fs::perms(0755));
    userFiles = installedUserFiles({nullptr, nullptr, nullptr, home.c_str()});
    EXPECT_EQ(userFiles.saveFile, save);
    // readSaveFile reads through the shared userFiles assigned just above, so it finds the
    // player's save.
    EXPECT_EQ(readSaveFile(), 5);
    EXPECT_EQ(readFile(save), "5\n");
    EXPECT_EQ(readFile(config), "Render System=OpenGL Rendering Subsystem\n");
    EXPECT_EQ(permissions(home + "/.local/share/tholm"), 0755u) << "an existing folder keeps its mode";
}

// Making a folder that already exists succeeds. Doubled and trailing slashes are accepted. A file
// in the way gives the system's reason, and a relative or empty path gives "not an absolute path".
TEST_F(UserFoldersTest, MakesFoldersWithTheirParentsOrSaysWhyNot) {
    writeFile(root + "/file", "");
    struct Case {
        const char* path;
        bool made;
        const char* reason;
    } cases[] = {
        {"@/a/b/c", true, ""},
        {"@/a/b/c", true, ""}, // again: it is there already
        {"@/a//d/", true, ""},
        {"@/file", false, "Not a directory"},
        {"@/file/under", false, "Not a directory"},
        {"relative/folder", false, "not an absolute path"},
        {"", false, "not an absolute path"},
    };
    for (const Case& c : cases) {
        const std::string path = at(c.path);
        std::string reason;
        EXPECT_EQ(makeFolders(path, &reason), c.made) << path;
        EXPECT_EQ(reason, c.reason) << path;
        if (c.made) {
            EXPECT_TRUE(fs::is_directory(path)) << path;
        }
    }
    // Parents made along the way also get mode 0700.
    EXPECT_EQ(permissions(root + "/a"), 0700u);
    EXPECT_EQ(permissions(root + "/a/b"), 0700u);
}

TEST_F(UserFoldersTest, AnExecutableIsInstalledOnlyWithDataWhereTheInstallPutsItAndNoResourceListBesideIt) {
    struct Case {
        const char* name;
        bool listBeside;
        bool dataFolder;
        bool listInData;
        bool installed;
    } cases[] = {
        {"build folder", true, false, false, false},
        {"build folder with an install next to it", true, true, true, false},
        {"installed", false, true, true, true},
        {"data folder without its resource list", false, true, false, false},
        {"nothing anywhere", false, false, false, false},
    };
    // An executable counts as installed only when DATA_FROM_EXECUTABLE beside it holds
    // RESOURCE_LIST_FILE and no RESOURCE_LIST_FILE sits beside the executable itself.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string prefix = root + "/prefix";
        const std::string bin = prefix + "/bin";
        fs::create_directories(bin);
        const std::string data = bin + "/" + DATA_FROM_EXECUTABLE;
        if (c.listBeside)
            writeFile(bin + "/" + RESOURCE_LIST_FILE, "");
        if (c.dataFolder)
            fs::create_directories(data);
        if (c.listInData)
            writeFile(data + "/" + RESOURCE_LIST_FILE, "");
        const std::string found = installedDataFolder(bin);
        if (c.installed) {
            // The folder found must equal its canonical form and contain no "..".
            EXPECT_EQ(found, fs::canonical(data).string());
            EXPECT_EQ(found.find(".."), std::string::npos) << found;
        } else {
            EXPECT_EQ(found, "");
        }
        fs::remove_all(prefix);
    }
    // An empty executable folder is never installed.
    EXPECT_EQ(installedDataFolder(""), "");
}

TEST_F(UserFoldersTest, APathTheyGaveIsTakenFromWhereTheyStarted) {
    struct Case {
        const char* base;
        const char* path;
        const char* expected;
    } cases[] = {
        {"/start", "trace.jsonl", "/start/trace.jsonl"},
        {"/start/", "runs/input.txt", "/start/runs/input.txt"},
        {"/start", "../up.png", "/start/../up.png"},
        {"/start", "/elsewhere/trace.jsonl", "/elsewhere/trace.jsonl"},
        {"/start", "", ""},
        {"", "trace.jsonl", "trace.jsonl"},
    };
    // A relative path is joined to the base without doubling its slash, and a ".." in it is kept
    // as given. Absolute and empty paths come back unchanged, and an empty base leaves a relative
    // path relative.
    for (const Case& c : cases)
        EXPECT_EQ(pathFrom(c.base, c.path), c.expected) << c.base << " + " << c.path;
}
