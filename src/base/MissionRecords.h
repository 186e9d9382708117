#pragma once
// The figures a debrief shows, and the records file that keeps the best of each for every mission
// and difficulty, one `name = value` a line ("mission3.veteran.time = 143.4"), as the settings
// file is written. It is userFiles.recordsFile (base/UserFolders.h): beside the save file.
#include "base/MissionStats.h"

#include <cstdint>
#include <string>

extern const char* const RECORDS_FILE_NAME;

enum MissionFigure {
    FIGURE_TIME,
    FIGURE_ENEMIES_BY_PLAYER,
    FIGURE_ENEMIES_BY_WINGMAN,
    FIGURE_BOLTS_FIRED,
    FIGURE_BOLTS_HIT,
    FIGURE_ACCURACY,
    FIGURE_MISSILES_HIT,
    FIGURE_HULL,
    FIGURE_COUNT
};

enum FigureBetter { FEWER_IS_BETTER, MORE_IS_BETTER };

struct FigureRow {
    const char* name; // in the records file and the trace
    FigureBetter better;
    bool tenths; // kept in tenths, written with one decimal
};

extern const FigureRow missionFigures[FIGURE_COUNT];

// One mission's figures as whole numbers: the time in tenths of a second, the accuracy and the
// hull in percent.
struct MissionFigures {
    int32_t value[FIGURE_COUNT] = {};
};

MissionFigures figuresOf(const MissionStats& stats);

// As the file and the trace write it: "143.4" for a time, "7" for a count.
std::string figureText(MissionFigure figure, int32_t value);
// False for anything but a figure as figureText writes it (a time may have more decimals).
bool parseFigure(MissionFigure figure, const std::string& text, int32_t* value);

// The best of each figure for one mission and difficulty, once this mission's are counted.
struct MissionRecords {
    bool readable = true;            // false: the file could not be read, no best is known
    bool known[FIGURE_COUNT] = {};   // a best stands for the figure
    int32_t best[FIGURE_COUNT] = {}; // this mission's figure where it set the record
    bool beaten[FIGURE_COUNT] = {};  // this mission set the record (the first win sets them all)
};

// "mission3.veteran."
std::string recordPrefix(int missionNumber, const char* difficulty);

// Reads the records file, keeps the better of each figure for the mission and difficulty, and
// writes the file back whole through a temporary file beside it: the lines of other missions and
// those the game does not know are kept as they were. Never stops the game: a file that cannot be
// read is left as it is, and a failed write leaves the old file whole; each costs one line on
// standard error. A path of "" keeps nothing.
MissionRecords keepRecords(const std::string& path, int missionNumber, const char* difficulty,
                           const MissionFigures& figures);
