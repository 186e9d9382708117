#pragma once
// The save file keeps one thing between runs: the mission number, as one decimal integer and a
// line end, in the working directory.

extern const char* const SAVE_FILE_NAME;

// Failures are not reported: the game goes on without a save.
void writeSaveFile(int missionNumber);

// 0 when the file is missing or does not start with a number.
int readSaveFile();
