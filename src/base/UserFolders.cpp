/*
 * Decides where the player's files go and finds the installed data. installedUserFiles turns each
 * XDG variable, or HOME with a fallback below it, into a tholm folder, creates that folder private
 * to the player, and joins the default file names onto it. A folder that cannot be had leaves its
 * files empty and costs one line on standard error. installedDataFolder tells a build-folder run
 * from an installed run by where the resource list lies.
 */
#include "base/UserFolders.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

const char* const DATA_FROM_EXECUTABLE = THOLM_DATA_FROM_EXECUTABLE;
const char* const RESOURCE_LIST_FILE = "resources.cfg";

UserFiles userFiles;

static const char* const GAME_FOLDER_NAME = "tholm";
// What the base folders' rules ask of a folder they make: the player's alone.
static const mode_t PRIVATE_FOLDER = 0700;

// One XDG base folder, and what the player goes without when it cannot be had.
struct XdgBase {
    const char* variable;
    const char* fallbackUnderHome;
    const char* withoutIt;
};

static const XdgBase CONFIG_BASE = {"XDG_CONFIG_HOME", ".config",
                                    "the game's and the engine's settings are not kept"};
static const XdgBase DATA_BASE = {"XDG_DATA_HOME", ".local/share", "the game is not saved"};
static const XdgBase CACHE_BASE = {"XDG_CACHE_HOME", ".cache", "the engine's log is not written"};

static bool isAbsolute(const char* path) {
    return path && path[0] == '/';
}

// A slash is added only when the folder lacks one, so "/home/a/" and "/home/a" both give
// "/home/a/tholm".
static std::string joined(const std::string& folder, const std::string& name) {
    if (!folder.empty() && folder.back() == '/')
        return folder + name;
    return folder + "/" + name;
}

static bool exists(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

XdgEnvironment readXdgEnvironment() {
    return {std::getenv("XDG_CONFIG_HOME"), std::getenv("XDG_DATA_HOME"), std::getenv("XDG_CACHE_HOME"),
            std::getenv("HOME")};
}

std::string xdgGameFolder(const char* variableValue, const char* home, const char* fallbackUnderHome) {
    // A relative value counts as none: the base folders are absolute paths.
    if (isAbsolute(variableValue))
        return joined(variableValue, GAME_FOLDER_NAME);
    // With the variable unset and HOME "/home/a", the data folder is /home/a/.local/share/tholm.
    if (isAbsolute(home))
        return joined(joined(home, fallbackUnderHome), GAME_FOLDER_NAME);
    return "";
}

bool makeFolders(const std::string& path, std::string* reason) {
    if (!isAbsolute(path.c_str())) {
        *reason = "not an absolute path";
        return false;
    }
    // Makes each prefix that ends before a slash, from "/home" to the full path; EEXIST is not an
    // error, so existing parents pass. The last round gets npos, whose substr is the whole path,
    // and then stops.
    for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        const std::string part = path.substr(0, slash);
        if (mkdir(part.c_str(), PRIVATE_FOLDER) != 0 && errno != EEXIST) {
            *reason = std::strerror(errno);
            return false;
        }
        if (slash == std::string::npos)
            break;
    }
    // A file of that name stands where the folder should be.
    struct stat info;
    if (stat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        *reason = std::strerror(ENOTDIR);
        return false;
    }
    return true;
}

// The game's folder under one base folder, made when missing; "" when it cannot be.
static std::string folderUnder(const XdgBase& base, const char* variableValue, const char* home) {
    const std::string folder = xdgGameFolder(variableValue, home, base.fallbackUnderHome);
    if (folder.empty()) {
        std::fprintf(stderr, "Neither %s nor HOME names a folder: %s.\n", base.variable, base.withoutIt);
        return "";
    }
    std::string reason;
    if (!makeFolders(folder, &reason)) {
        std::fprintf(stderr, "Cannot make the folder '%s' (%s): %s.\n", folder.c_str(), reason.c_str(),
                     base.withoutIt);
        return "";
    }
    return folder;
}

static std::string fileIn(const std::string& folder, const std::string& name) {
    return folder.empty() ? "" : joined(folder, name);
}

UserFiles installedUserFiles(const XdgEnvironment& environment) {
    // A default-built UserFiles supplies the bare file names that are joined onto each folder.
    const UserFiles names;
    const std::string config = folderUnder(CONFIG_BASE, environment.configHome, environment.home);
    const std::string data = folderUnder(DATA_BASE, environment.dataHome, environment.home);
    const std::string cache = folderUnder(CACHE_BASE, environment.cacheHome, environment.home);
    UserFiles files;
    files.ogreConfig = fileIn(config, names.ogreConfig);
    files.settingsFile = fileIn(config, names.settingsFile);
    files.saveFile = fileIn(data, names.saveFile);
    files.recordsFile = fileIn(data, names.recordsFile);
    files.ogreLog = fileIn(cache, names.ogreLog);
    return files;
}

std::string executableFolder() {
    char path[PATH_MAX];
    // One byte is held back for the terminator, because readlink does not write one.
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0)
        return "";
    path[length] = '\0';
    char* lastSlash = std::strrchr(path, '/');
    if (!lastSlash)
        return "";
    *lastSlash = '\0';
    // For an executable at the root, such as "/game", nothing is left once the slash is cut, so
    // "/" is returned.
    return path[0] ? path : "/";
}

std::string installedDataFolder(const std::string& folder) {
    // A resource list beside the executable marks a build-folder run, which has no installed data
    // folder.
    if (folder.empty() || exists(joined(folder, RESOURCE_LIST_FILE)))
        return "";
    char data[PATH_MAX];
    // realpath resolves the relative way and its ".." parts into an absolute path, and fails when
    // the target does not exist.
    if (!realpath(joined(folder, DATA_FROM_EXECUTABLE).c_str(), data))
        return "";
    if (!exists(joined(data, RESOURCE_LIST_FILE)))
        return "";
    return data;
}

std::string pathFrom(const std::string& base, const std::string& path) {
    // An empty base leaves relative paths as they are, so they stay relative to the working
    // directory.
    if (base.empty() || path.empty() || path[0] == '/')
        return path;
    return joined(base, path);
}
