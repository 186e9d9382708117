#include "base/SaveFile.h"

#include "base/Trace.h"
#include "base/UserFolders.h"

#include <cstdio>
#include <fstream>
#include <string>

const char* const SAVE_FILE_NAME = "svgm.tholm";

void writeSaveFile(int missionNumber) {
    const std::string& path = userFiles.saveFile;
    if (path.empty())
        return;
    // Write beside the save and then replace it, so a crash or a full disk never leaves the
    // player with an empty save instead of the old one.
    const std::string temporary = path + ".new";
    std::ofstream out(temporary, std::ios::out | std::ios::trunc);
    if (!out)
        return;
    out << missionNumber << '\n';
    out.close();
    if (!out || std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        return;
    }
    TraceLine("save").field("value", missionNumber);
}

int readSaveFile() {
    if (userFiles.saveFile.empty())
        return 0;
    std::ifstream in(userFiles.saveFile);
    if (!in)
        return 0;
    int value = 0;
    if (!(in >> value))
        return 0;
    return value;
}
