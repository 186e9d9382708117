#pragma once
// The save file keeps one thing between runs: the mission number, as one decimal integer and a
// line end. It is userFiles.saveFile (base/UserFolders.h): this name in the working directory,
// or in the player's data folder when the game is installed.

extern const char* const SAVE_FILE_NAME;

// Failures are not reported: the game goes on without a save. Without a save file (a path of "")
// nothing is written.
void writeSaveFile(int missionNumber);

// 0 when the file is missing or does not start with a number, or there is no save file.
int readSaveFile();
