// The records file: the best of each figure kept for a mission and difficulty, better figures
// taking a record's place and worse ones leaving it, and every other line of the file as it was.
#include "base/MissionRecords.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// Gives each test its own temporary folder and a records path inside it. The file exists only once
// a test writes it or keepRecords creates it.
class MissionRecordsTest : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the XXXXXX in name itself, so afterwards name holds the folder it made.
        char name[] = "/tmp/tholm_records_XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        folder = name;
        path = folder + "/" + RECORDS_FILE_NAME;
    }
    void TearDown() override { fs::remove_all(folder); }

    // Replaces the whole file with content, written in binary so its line ends are stored
    // unchanged.
    void write(const std::string& content) const { std::ofstream(path, std::ios::binary) << content; }
    std::string read() const {
        std::ifstream in(path, std::ios::binary);
        std::stringstream content;
        content << in.rdbuf();
        return content.str();
    }
    // The records after a mission, and what keeping them said on standard error.
    MissionRecords keep(int mission, const char* difficulty, const MissionStats& stats, std::string* said) {
        // Standard error is captured around keepRecords so tests can require that keeping the
        // records printed nothing.
        testing::internal::CaptureStderr();
        const MissionRecords records = keepRecords(path, mission, difficulty, figuresOf(stats));
        *said = testing::internal::GetCapturedStderr();
        return records;
    }

    std::string folder;
    std::string path;
};

// Builds the stats of one flight. missilesFired is set one above missilesHit, and the expected
// figures below include missiles hit but not missiles fired.
MissionStats flight(float seconds, int byPlayer, int byWingman, int fired, int hit, int missilesHit,
                    int hull) {
    MissionStats stats;
    stats.seconds = seconds;
    stats.enemiesByPlayer = byPlayer;
    stats.enemiesByWingman = byWingman;
    stats.boltsFired = fired;
    stats.boltsHit = hit;
    stats.missilesFired = missilesHit + 1;
    stats.missilesHit = missilesHit;
    stats.hullPercent = hull;
    return stats;
}

TEST(MissionFigures, TimeInTenthsAccuracyOfTheBoltsFiredAndHullAsCounted) {
    // Worked figures: 143.44 seconds is kept as 1434 tenths, and accuracy is 118 × 100 / 400 =
    // 29.5, stored as 29.
    const MissionFigures figures = figuresOf(flight(143.44f, 7, 2, 400, 118, 3, 64));
    const int32_t expected[FIGURE_COUNT] = {1434, 7, 2, 400, 118, 29, 3, 64};
    for (int i = 0; i < FIGURE_COUNT; ++i)
        EXPECT_EQ(figures.value[i], expected[i]) << missionFigures[i].name;
    EXPECT_EQ(figuresOf(flight(10, 0, 3, 0, 0, 0, 50)).value[FIGURE_ACCURACY], 0) << "no bolt fired";
    // Time is kept in tenths and shown with one decimal, so 7 becomes "0.7"; other figures are
    // shown as plain integers.
    EXPECT_EQ(figureText(FIGURE_TIME, 1434), "143.4");
    EXPECT_EQ(figureText(FIGURE_TIME, 7), "0.7");
    EXPECT_EQ(figureText(FIGURE_BOLTS_FIRED, 400), "400");
}

TEST(MissionFigures, AreReadBackAsWrittenAndNothingElse) {
    struct Case {
        MissionFigure figure;
        const char* text;
        bool read;
        int32_t value;
    };
    // Time is read to the nearest tenth: "90" becomes 900 and "12.36" becomes 124. Hull must be a
    // non-negative integer, and "1e300" is refused as out of range.
    const Case cases[] = {
        {FIGURE_TIME, "143.4", true, 1434}, {FIGURE_TIME, "90", true, 900},
        {FIGURE_TIME, "12.36", true, 124},  {FIGURE_HULL, "64", true, 64},
        {FIGURE_HULL, "6.5", false, 0},     {FIGURE_HULL, "-3", false, 0},
        {FIGURE_TIME, "fast", false, 0},    {FIGURE_HULL, "", false, 0},
        {FIGURE_HULL, "64%", false, 0},     {FIGURE_TIME, "nan", false, 0},
        {FIGURE_TIME, "1e300", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        int32_t value = 0;
        EXPECT_EQ(parseFigure(c.figure, c.text, &value), c.read);
        if (c.read) {
            EXPECT_EQ(value, c.value);
        }
    }
}

TEST_F(MissionRecordsTest, TheFirstWinSetsEveryRecordAndTheNextKeepsOnlyTheBetterFigures) {
    std::string said;
    // With no records file, the first win sets every figure: each one is both beaten and known.
    const MissionRecords first = keep(3, "veteran", flight(150, 5, 2, 400, 100, 2, 60), &said);
    EXPECT_EQ(said, "");
    for (int i = 0; i < FIGURE_COUNT; ++i) {
        EXPECT_TRUE(first.beaten[i]) << missionFigures[i].name;
        EXPECT_TRUE(first.known[i]) << missionFigures[i].name;
    }
    // Faster, more of the invaders, fewer bolts at a better aim; but the wingman got fewer, a
    // missile less hit and the hull took more.
    const MissionRecords second = keep(3, "veteran", flight(140.5f, 6, 1, 300, 90, 1, 40), &said);
    EXPECT_EQ(said, "");
    // Lower is better for time and bolts fired, higher for the rest. So 1405 beats 1500 and 300
    // beats 400, and accuracy 90/300 = 30 beats 100/400 = 25. Bolts hit 90, wingman 1, missiles 1
    // and hull 40 lose to their records, which stay in place.
    const struct {
        MissionFigure figure;
        bool beaten;
        int32_t best;
    } expected[] = {
        {FIGURE_TIME, true, 1405},
        {FIGURE_ENEMIES_BY_PLAYER, true, 6},
        {FIGURE_ENEMIES_BY_WINGMAN, false, 2},
        {FIGURE_BOLTS_FIRED, true, 300},
        {FIGURE_BOLTS_HIT, false, 100},
        {FIGURE_ACCURACY, true, 30},
        {FIGURE_MISSILES_HIT, false, 2},
        {FIGURE_HULL, false, 60},
    };
    for (const auto& e : expected) {
        SCOPED_TRACE(missionFigures[e.figure].name);
        EXPECT_EQ(second.beaten[e.figure], e.beaten);
        EXPECT_EQ(second.best[e.figure], e.best);
    }
    // The file begins with a header line, then has one line per figure in table order. Time is
    // written with one decimal even when it is whole.
    EXPECT_EQ(read(), "# T.H.O.L.M. Zedodovez: the best figures of every won mission, by difficulty.\n"
                      "mission3.veteran.time = 140.5\n"
                      "mission3.veteran.enemiesByPlayer = 6\n"
                      "mission3.veteran.enemiesByWingman = 2\n"
                      "mission3.veteran.boltsFired = 300\n"
                      "mission3.veteran.boltsHit = 100\n"
                      "mission3.veteran.accuracy = 30\n"
                      "mission3.veteran.missilesHit = 2\n"
                      "mission3.veteran.hull = 60\n");
    // A figure equal to its record sets none (the bolts that hit are fewer here).
    const MissionRecords same = keep(3, "veteran", flight(140.5f, 6, 2, 300, 90, 2, 60), &said);
    // Time 140.5 equals its record and hull 60 ties its record, so no figure counts as beaten.
    for (int i = 0; i < FIGURE_COUNT; ++i)
        EXPECT_FALSE(same.beaten[i]) << missionFigures[i].name;
}

TEST_F(MissionRecordsTest, EachMissionAndDifficultyKeepsItsOwnAndEveryOtherLineStaysWhereItWas) {
    // A file with no header, a foreign line, a blank line and records for other difficulties and
    // missions.
    write("# my own note\n"
          "mission3.veteran.time = 100.0\n"
          "mission3.recruit.time = 200.0\n"
          "mission3.recruit.hull = 10\n"
          "someone.elses = line\n"
          "\n"
          "mission4.recruit.time = 80.0\n");
    std::string said;
    // Recruit time 150.0 beats 200.0 and hull 20 beats 10, so both lines change where they stand.
    // The veteran and mission 4 lines are left as they are, the header is put first, and the
    // figures never kept before are appended in table order.
    const MissionRecords records = keep(3, "recruit", flight(150, 1, 1, 10, 5, 0, 20), &said);
    EXPECT_EQ(said, "");
    EXPECT_TRUE(records.beaten[FIGURE_TIME]);
    EXPECT_TRUE(records.beaten[FIGURE_HULL]);
    EXPECT_TRUE(records.beaten[FIGURE_BOLTS_FIRED]) << "a figure never kept before";
    EXPECT_EQ(read(), "# T.H.O.L.M. Zedodovez: the best figures of every won mission, by difficulty.\n"
                      "# my own note\n"
                      "mission3.veteran.time = 100.0\n"
                      "mission3.recruit.time = 150.0\n"
                      "mission3.recruit.hull = 20\n"
                      "someone.elses = line\n"
                      "\n"
                      "mission4.recruit.time = 80.0\n"
                      "mission3.recruit.enemiesByPlayer = 1\n"
                      "mission3.recruit.enemiesByWingman = 1\n"
                      "mission3.recruit.boltsFired = 10\n"
                      "mission3.recruit.boltsHit = 5\n"
                      "mission3.recruit.accuracy = 50\n"
                      "mission3.recruit.missilesHit = 0\n");
    // Keeping the records leaves no file named with ".new" beside them.
    EXPECT_FALSE(fs::exists(path + ".new"));
}

TEST_F(MissionRecordsTest, WithoutARecordsFileNothingIsReadOrWritten) {
    testing::internal::CaptureStderr();
    // An empty path means there is no records file. Nothing is printed, readable is false, no
    // figure counts as beaten, and the fixture's folder stays empty.
    const MissionRecords records = keepRecords("", 1, "veteran", figuresOf(flight(10, 1, 1, 1, 1, 1, 1)));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_FALSE(records.readable);
    for (int i = 0; i < FIGURE_COUNT; ++i)
        EXPECT_FALSE(records.beaten[i]);
    EXPECT_TRUE(fs::is_empty(folder));
}

} // namespace
