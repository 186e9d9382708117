/*
 * Tests XmlNode::openRequired, which returns the root of a good file and otherwise prints a report
 * and ends the process with exit code 255. It also tests the unknown-entity message that readText
 * prints. The reader writes to standard output while death tests match standard error, so each
 * helper flushes standard output and redirects it onto standard error inside the child process.
 * Every pattern is anchored with ^ and $, so the child's whole output must match.
 */
#include "story/XmlNode.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <unistd.h>

namespace {

// Built by joining string literals with the THOLM_SOURCE_DIR macro, so the fixtures are read from
// the source tree.
const std::string fixtures = THOLM_SOURCE_DIR "/tests/story/fixtures/";

// The reader reports on standard output; death tests only see standard error.
void openWithStdoutOnStderr(const std::string& path, const char* rootName) {
    // Flushing first sends anything already buffered to the real standard output before the
    // redirect.
    std::fflush(stdout);
    // The helper runs as the death-test statement in the child, so the redirect leaves the
    // runner's own output alone.
    dup2(STDERR_FILENO, STDOUT_FILENO);
    XmlNode::openRequired(path.c_str(), rootName);
}

void parseWithStdoutOnStderr(const char* text) {
    std::fflush(stdout);
    dup2(STDERR_FILENO, STDOUT_FILENO);
    XmlParseResult result;
    XmlNode::readText(text, "r", &result);
}

} // namespace

TEST(XmlOpenRequired, ReturnsTheRootOfAGoodFile) {
    XmlNode root = XmlNode::openRequired((fixtures + "briefing.xml").c_str(), "gamedialog");
    ASSERT_FALSE(root.isNull());
    XmlNode line = root.childNamed("mission", 1).childNamed("dialog", 0);
    EXPECT_STREQ(line.textAt(0), "ALARM ALARM");
    EXPECT_STREQ(line.attributeValue("sound"), "none");
}

TEST(XmlOpenRequiredDeathTest, MissingFileEndsTheProcess) {
    EXPECT_EXIT(openWithStdoutOnStderr("/nonexistent/Credits.xml", "credits"), testing::ExitedWithCode(255),
                "^XML Parsing error inside file '/nonexistent/Credits\\.xml'\\.\n"
                "Error: Error: File not found\n"
                "At line 0, column 0\\.\n$");
}

TEST(XmlOpenRequiredDeathTest, BrokenFileEndsTheProcessWithThePosition) {
    EXPECT_EXIT(openWithStdoutOnStderr(fixtures + "broken.xml", "gamedialog"), testing::ExitedWithCode(255),
                "^XML Parsing error inside file '.*/fixtures/broken\\.xml'\\.\n"
                "Error: Error: Missing end tag name\n"
                "At line 4, column 39\\.\n$");
}

// openRequired treats a warning as fatal too.
TEST(XmlOpenRequiredDeathTest, UnmatchedEndTagWarningEndsTheProcess) {
    EXPECT_EXIT(openWithStdoutOnStderr(fixtures + "unmatched-end-tag.xml", "gamedialog"),
                testing::ExitedWithCode(255),
                "^XML Parsing error inside file '.*/fixtures/unmatched-end-tag\\.xml'\\.\n"
                "Error: Warning: Unmatched end tag\n"
                "At line 0, column 0\\.\n$");
}

// When the root is missing, a further line names the tag that was sought.
TEST(XmlOpenRequiredDeathTest, MissingRootNamesTheTag) {
    EXPECT_EXIT(openWithStdoutOnStderr(fixtures + "briefing.xml", "presentation"),
                testing::ExitedWithCode(255),
                "^XML Parsing error inside file '.*/fixtures/briefing\\.xml'\\.\n"
                "Error: Error: First Tag not found\n"
                "At line 0, column 0\\.\n"
                "Tag is 'presentation'\\.\n$");
}

// An unknown entity prints a single line that names the entity.
TEST(XmlOpenRequiredDeathTest, UnknownEntityEndsTheProcess) {
    EXPECT_EXIT(openWithStdoutOnStderr(fixtures + "unknown-entity.xml", "gamedialog"),
                testing::ExitedWithCode(255), "^unknown escape character: '&chips;'\n$");
}

TEST(XmlOpenRequiredDeathTest, UnknownEntityMessageShowsAtMostElevenCharacters) {
    // After the ampersand at most eleven characters are shown: "abcdefghijk". An entity cut short
    // by the end of the value prints as written, so "&amp" with no semicolon counts as unknown.
    EXPECT_EXIT(parseWithStdoutOnStderr("<r>a &abcdefghijklmno;</r>"), testing::ExitedWithCode(255),
                "^unknown escape character: '&abcdefghijk'\n$");
    EXPECT_EXIT(parseWithStdoutOnStderr("<r v='&amp'/>"), testing::ExitedWithCode(255),
                "^unknown escape character: '&amp'\n$");
}
