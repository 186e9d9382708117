#include "base/SaveFile.h"

#include "base/Trace.h"

#include <cstdio>
#include <fstream>
#include <string>

const char* const SAVE_FILE_NAME = "svgm.tholm";

void writeSaveFile(int missionNumber) {
    // Write beside the save and then replace it, so a crash or a full disk never leaves the
    // player with an empty save instead of the old one.
    const std::string temporary = std::string(SAVE_FILE_NAME) + ".new";
    std::ofstream out(temporary, std::ios::out | std::ios::trunc);
    if (!out)
        return;
    out << missionNumber << '\n';
    out.close();
    if (!out || std::rename(temporary.c_str(), SAVE_FILE_NAME) != 0) {
        std::remove(temporary.c_str());
        return;
    }
    TraceLine("save").field("value", missionNumber);
}

int readSaveFile() {
    std::ifstream in(SAVE_FILE_NAME);
    if (!in)
        return 0;
    int value = 0;
    if (!(in >> value))
        return 0;
    return value;
}
