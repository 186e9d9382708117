#pragma once
// The player's settings file, as text: one `name = value` a line, `#` starting a comment line.
// It is userFiles.settingsFile (base/UserFolders.h): this name in the working directory, or in
// the player's config folder when the game is installed. What the names mean is the game's
// business; here the file is only read into lines and written back whole.
#include <string>
#include <vector>

extern const char* const SETTINGS_FILE_NAME;

struct SettingsLine {
    std::string text; // as in the file, without its line end
    std::string name; // for a `name = value` line, both trimmed; else empty
    std::string value;
    int number = 0;       // from 1
    bool setting = false; // a `name = value` line
    bool junk = false;    // neither that, nor a comment, nor blank
};

enum SettingsFileState {
    SETTINGS_FILE_MISSING,
    SETTINGS_FILE_READ,
    SETTINGS_FILE_UNREADABLE, // there, but not a file the game can read: never written over
};

// A file longer than this is no settings file of ours.
const long MAX_SETTINGS_FILE_BYTES = 64 * 1024;

// The file's lines; the reason when it cannot be read.
SettingsFileState readSettingsFile(const std::string& path, std::vector<SettingsLine>* lines,
                                   std::string* reason);

// Replaces the file with `content`, through a temporary file beside it, so that a crash or a full
// disk leaves the old file whole. False, with the reason, when it cannot.
bool writeSettingsFile(const std::string& path, const std::string& content, std::string* reason);

// One line of the file's text.
SettingsLine parseSettingsLine(const std::string& text, int number);
