/*
 * Tests the trace file. After openTrace, each TraceLine writes one JSON object on its own line:
 * first the frame from the shared automation.frameNumber, then the event name, then its fields in
 * the order they were added. After closeTrace, traceEnabled is false and further lines write
 * nothing.
 */
#include "base/Trace.h"
#include "base/Automation.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

TEST(Trace, WritesOneJsonObjectPerLineWithFrameAndEscapedFields) {
    const std::string path = testing::TempDir() + "trace_test.jsonl";
    ASSERT_TRUE(openTrace(path));
    automation.frameNumber = 42;
    // The quote, newline, tab and backslash in the text come out escaped; the integer and the
    // boolean come out bare.
    TraceLine("dialog").field("text", "Say \"hi\"\n\tto\\ALL").field("index", 3).field("on", true);
    TraceLine("music").field("position", 1.5);
    closeTrace();
    // automation is shared by every test in the process, so the frame is put back to zero.
    automation.frameNumber = 0;

    std::ifstream in(path);
    std::string first, second, third;
    std::getline(in, first);
    std::getline(in, second);
    EXPECT_FALSE(std::getline(in, third));
    EXPECT_EQ(first, R"({"frame":42,"event":"dialog","text":"Say \"hi\"\n\tto\\ALL","index":3,"on":true})");
    EXPECT_EQ(second, R"({"frame":42,"event":"music","position":1.5})");
    std::remove(path.c_str());
}

TEST(Trace, WritesNothingOnceClosed) {
    const std::string path = testing::TempDir() + "trace_closed_test.jsonl";
    ASSERT_TRUE(openTrace(path));
    TraceLine("music").field("action", "stop");
    closeTrace();
    EXPECT_FALSE(traceEnabled());
    // Written after the close, so it must not reach the file, which keeps only the music line.
    TraceLine("effect").field("name", "laser1");

    std::ifstream in(path);
    std::string line;
    std::vector<std::string> lines;
    while (std::getline(in, line))
        lines.push_back(line);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("\"music\""), std::string::npos);
    std::remove(path.c_str());
}
