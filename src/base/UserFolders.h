#pragma once
// Where the game reads its data and writes the player's files.
//
// Started from the build folder (its executable has the resource list beside it), the game keeps
// everything in the working directory, as it always has. Installed, it reads its data from the
// share folder beside its executable's folder, makes that the working directory, and keeps the
// player's files in the XDG base folders: the engine's configuration and the game's settings under
// $XDG_CONFIG_HOME/tholm, the save and the records under $XDG_DATA_HOME/tholm, the engine's log under
// $XDG_CACHE_HOME/tholm.
#include "base/MissionRecords.h"
#include "base/SaveFile.h"
#include "base/SettingsFile.h"

#include <string>

// The way from the installed executable's folder to the installed data.
extern const char* const DATA_FROM_EXECUTABLE;
// The list of resource folders, which only a folder of game data holds.
extern const char* const RESOURCE_LIST_FILE;

// The files the game writes, by default by their names in the working directory. "" for one means
// there is nowhere to keep it: it is not written.
struct UserFiles {
    std::string ogreConfig = "ogre.cfg";
    std::string ogreLog = "ogre.log";
    std::string saveFile = SAVE_FILE_NAME;
    std::string recordsFile = RECORDS_FILE_NAME; // beside the save
    std::string settingsFile = SETTINGS_FILE_NAME;
};

extern UserFiles userFiles;

// The XDG variables and the home folder, as the environment has them (null when unset).
struct XdgEnvironment {
    const char* configHome;
    const char* dataHome;
    const char* cacheHome;
    const char* home;
};

XdgEnvironment readXdgEnvironment();

// The game's own folder under one base folder: `variableValue`/tholm when it is an absolute path,
// else `home`/`fallbackUnderHome`/tholm; "" when neither can be had.
std::string xdgGameFolder(const char* variableValue, const char* home, const char* fallbackUnderHome);

// Creates the folder and the parents it lacks, private to the player. False, with the reason, when
// it cannot.
bool makeFolders(const std::string& path, std::string* reason);

// The installed player's files, their folders made where missing. A folder that cannot be had is
// named on standard error once, and its files are "".
UserFiles installedUserFiles(const XdgEnvironment& environment);

// The folder of the running executable, from /proc/self/exe; "" when it cannot be read.
std::string executableFolder();

// The installed data beside an executable in `folder`, or "" when the executable runs from the
// build folder (or from anywhere else without data where an install puts it).
std::string installedDataFolder(const std::string& folder);

// `path` as it is when it is absolute or empty, else taken from `base`.
std::string pathFrom(const std::string& base, const std::string& path);
