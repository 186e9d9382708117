/*
 * Turns a mission's stats into whole-number figures, writes and parses their text, and keeps the
 * best of each in a settings file. keepRecords reads the file, picks the lines for one mission and
 * difficulty by their name prefix, compares this run's figures with them, and rewrites the file.
 * The rewrite leaves other missions' lines as they were, gives each of this mission's figures one
 * line in the place where it first stood, and returns which figures were beaten.
 */
#include "base/MissionRecords.h"

#include "base/SettingsFile.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

const char* const RECORDS_FILE_NAME = "records.cfg";

static const char* const FILE_HEADER =
    "# T.H.O.L.M. Zedodovez: the best figures of every won mission, by difficulty.";
static const int32_t TENTHS = 10;
static const int32_t PERCENT = 100;

// clang-format off
const FigureRow missionFigures[FIGURE_COUNT] = {
    /* FIGURE_TIME */               {"time",             FEWER_IS_BETTER, true},
    /* FIGURE_ENEMIES_BY_PLAYER */  {"enemiesByPlayer",  MORE_IS_BETTER,  false},
    /* FIGURE_ENEMIES_BY_WINGMAN */ {"enemiesByWingman", MORE_IS_BETTER,  false},
    /* FIGURE_BOLTS_FIRED */        {"boltsFired",       FEWER_IS_BETTER, false},
    /* FIGURE_BOLTS_HIT */          {"boltsHit",         MORE_IS_BETTER,  false},
    /* FIGURE_ACCURACY */           {"accuracy",         MORE_IS_BETTER,  false},
    /* FIGURE_MISSILES_HIT */       {"missilesHit",      MORE_IS_BETTER,  false},
    /* FIGURE_HULL */               {"hull",             MORE_IS_BETTER,  false},
};
// clang-format on

MissionFigures figuresOf(const MissionStats& stats) {
    MissionFigures figures;
    int32_t* value = figures.value;
    // The time is stored in tenths of a second: 83.46 s gives lround(834.6) = 835.
    value[FIGURE_TIME] = static_cast<int32_t>(std::lround(stats.seconds * TENTHS));
    value[FIGURE_ENEMIES_BY_PLAYER] = stats.enemiesByPlayer;
    value[FIGURE_ENEMIES_BY_WINGMAN] = stats.enemiesByWingman;
    value[FIGURE_BOLTS_FIRED] = stats.boltsFired;
    value[FIGURE_BOLTS_HIT] = stats.boltsHit;
    // A whole percent, truncated: 7 hits of 9 bolts give 77; no bolts fired gives 0 rather than a
    // division by zero.
    value[FIGURE_ACCURACY] = stats.boltsFired > 0 ? stats.boltsHit * PERCENT / stats.boltsFired : 0;
    value[FIGURE_MISSILES_HIT] = stats.missilesHit;
    value[FIGURE_HULL] = stats.hullPercent;
    return figures;
}

std::string figureText(MissionFigure figure, int32_t value) {
    if (!missionFigures[figure].tenths)
        return std::to_string(value);
    char text[32];
    // A tenths figure is shown with one decimal: 835 becomes "83.5".
    std::snprintf(text, sizeof text, "%d.%d", value / TENTHS, value % TENTHS);
    return text;
}

bool parseFigure(MissionFigure figure, const std::string& text, int32_t* value) {
    char* end = nullptr;
    const double number = std::strtod(text.c_str(), &end);
    // Trailing text, negatives and values too large to stay in range once multiplied by ten all
    // fail.
    if (text.empty() || *end != '\0' || !std::isfinite(number) || number < 0 || number > INT32_MAX / TENTHS)
        return false;
    if (missionFigures[figure].tenths) {
        *value = static_cast<int32_t>(std::lround(number * TENTHS));
        return true;
    }
    // Figures counted in whole units refuse fractions, so "12.5" fails.
    if (number != std::floor(number))
        return false;
    *value = static_cast<int32_t>(number);
    return true;
}

static bool betterThan(MissionFigure figure, int32_t candidate, int32_t standing) {
    // A tie is not better, so an equal figure keeps the old record unbeaten.
    return missionFigures[figure].better == MORE_IS_BETTER ? candidate > standing : candidate < standing;
}

// For example mission 3 and "hard" give "mission3.hard.". The dot after the number keeps mission 1
// from matching mission 10's lines.
std::string recordPrefix(int missionNumber, const char* difficulty) {
    return "mission" + std::to_string(missionNumber) + "." + difficulty + ".";
}

// The figure a line of the file keeps for this mission and difficulty; FIGURE_COUNT for another's.
static MissionFigure figureOfLine(const SettingsLine& line, const std::string& prefix) {
    if (!line.setting || line.name.compare(0, prefix.size(), prefix) != 0)
        return FIGURE_COUNT;
    const std::string figure = line.name.substr(prefix.size());
    for (int i = 0; i < FIGURE_COUNT; ++i) {
        if (figure == missionFigures[i].name)
            return static_cast<MissionFigure>(i);
    }
    return FIGURE_COUNT;
}

static std::string recordLine(const std::string& prefix, MissionFigure figure, int32_t value) {
    return prefix + missionFigures[figure].name + " = " + figureText(figure, value) + "\n";
}

MissionRecords keepRecords(const std::string& path, int missionNumber, const char* difficulty,
                           const MissionFigures& figures) {
    MissionRecords records;
    // With no path, nothing is read or written and readable is false.
    if (path.empty()) {
        records.readable = false;
        return records;
    }
    std::vector<SettingsLine> lines;
    std::string reason;
    // An unreadable file is left untouched and no record is kept.
    if (readSettingsFile(path, &lines, &reason) == SETTINGS_FILE_UNREADABLE) {
        records.readable = false;
        std::fprintf(
            stderr,
            "The records file '%s' cannot be read (%s): this mission's figures are not kept, and the "
            "file is left as it is.\n",
            path.c_str(), reason.c_str());
        return records;
    }
    const std::string prefix = recordPrefix(missionNumber, difficulty);
    int unreadLines = 0;
    for (const SettingsLine& line : lines) {
        const MissionFigure figure = figureOfLine(line, prefix);
        if (figure == FIGURE_COUNT)
            continue;
        int32_t value = 0;
        // A value that fails to parse is counted and ignored, so that figure stays unknown and
        // this run's value takes its place.
        if (!parseFigure(figure, line.value, &value)) {
            ++unreadLines;
            continue;
        }
        // When a figure appears on several lines, the last readable one wins.
        records.known[figure] = true;
        records.best[figure] = value;
    }
    for (int i = 0; i < FIGURE_COUNT; ++i) {
        const MissionFigure figure = static_cast<MissionFigure>(i);
        // An unknown figure counts as beaten; a known one only when strictly better. Example: best
        // time 900, this run 835, fewer is better, so it is beaten and the best becomes 835.
        records.beaten[i] = !records.known[i] || betterThan(figure, figures.value[i], records.best[i]);
        if (records.beaten[i])
            records.best[i] = figures.value[i];
        records.known[i] = true;
    }
    if (unreadLines > 0)
        std::fprintf(stderr,
                     "The records file '%s': %d line%s of %s is not a figure the game can read; this "
                     "mission's figures take %s place.\n",
                     path.c_str(), unreadLines, unreadLines == 1 ? "" : "s", prefix.c_str(),
                     unreadLines == 1 ? "its" : "their");

    // This mission's lines where they stood, the ones it lacked at the end, every other line as
    // it was.
    std::string content = std::string(FILE_HEADER) + "\n";
    // Only the first line of each figure is written, with the new best; later duplicates are
    // dropped.
    bool written[FIGURE_COUNT] = {};
    for (const SettingsLine& line : lines) {
        const MissionFigure figure = figureOfLine(line, prefix);
        if (figure == FIGURE_COUNT) {
            // The header was written first, so its old copy is skipped to keep it from repeating
            // at each rewrite.
            if (line.text != FILE_HEADER)
                content += line.text + "\n";
            continue;
        }
        if (!written[figure])
            content += recordLine(prefix, figure, records.best[figure]);
        written[figure] = true;
    }
    // Figures the file lacked are appended at the end.
    for (int i = 0; i < FIGURE_COUNT; ++i) {
        if (!written[i])
            content += recordLine(prefix, static_cast<MissionFigure>(i), records.best[i]);
    }
    // A failed write is only reported; the records are still returned with their beaten flags.
    if (!writeSettingsFile(path, content, &reason))
        std::fprintf(stderr,
                     "Cannot write the records file '%s' (%s): this mission's records are not kept.\n",
                     path.c_str(), reason.c_str());
    return records;
}
