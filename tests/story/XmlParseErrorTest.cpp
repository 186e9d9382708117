/*
 * Checks the outcome XmlNode::readText and readFile report for malformed, absent or unreadable
 * input: the result code, and the line and column where reading stopped. Each row of the main
 * table is read with the root tag "r". The node must come back null, and code, line and column
 * must all match the row. Further tests cover outcomes that carry no position, the nesting limit,
 * and paths that cannot be read as files.
 */
#include "story/XmlNode.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One input and its expected outcome; line and column count from 1 ("</r>" fails at column 1) and
// stay 0 for outcomes with no position.
struct ErrorCase {
    const char* text;
    int code;
    int line;
    int column;
};

// Line and column are where parsing stopped: the start of the token it could not take.
const ErrorCase errorCases[] = {
    {"<>", XmlMissingStartTagName, 1, 2},
    {"<r><?>", XmlMissingStartTagName, 1, 6},
    {"<r>\n</>", XmlMissingEndTagName, 2, 3},
    {"<r>\n  </r x>", XmlMissingEndTagName, 2, 7},
    {"<r>\r\n</r", XmlMissingEndTagName, 2, 4},
    {"</r>", XmlUnmatchedEndTag, 1, 1},
    {"<r><a></b></r>", XmlUnmatchedEndTag, 1, 7},
    {"<ab>x</a>", XmlUnmatchedEndTag, 1, 6}, // the whole name must match
    {"<r>\n <![CDATA[never closed</r>", XmlUnmatchedEndTag, 2, 2},
    {"<r><!-- never closed", XmlUnmatchedEndTag, 1, 4},
    {"<r>a > b</r>", XmlUnexpectedToken, 1, 6},
    {"<r/>\n\n />", XmlUnexpectedToken, 3, 2},
    {"<r a=></r>", XmlUnexpectedToken, 1, 6},
    {"<r =1></r>", XmlUnexpectedToken, 1, 4},
    {"<r \"q\"></r>", XmlUnexpectedToken, 1, 4},
    {"<r <a>", XmlUnexpectedToken, 1, 4},
};

} // namespace

// Each expectation streams the input text, so a failure names the row it came from.
TEST(XmlParseError, CodeLineAndColumn) {
    for (const ErrorCase& c : errorCases) {
        XmlParseResult result;
        XmlNode node = XmlNode::readText(c.text, "r", &result);
        EXPECT_TRUE(node.isNull()) << c.text;
        EXPECT_EQ(result.code, c.code) << c.text;
        EXPECT_EQ(result.line, c.line) << c.text;
        EXPECT_EQ(result.column, c.column) << c.text;
    }
}

// A nested end tag that closes an outer element, a first element other than the requested root,
// and a null text all give their code with line and column left at 0.
TEST(XmlParseError, OutcomesWithoutAPosition) {
    const ErrorCase cases[] = {
        {"<r><a></r>", XmlWarningUnmatchedEndTag, 0, 0},
        {"<x/>", XmlFirstTagNotFound, 0, 0},
        {nullptr, XmlNoElements, 0, 0},
    };
    // Only the result is checked here, not the node.
    for (const ErrorCase& c : cases) {
        XmlParseResult result;
        XmlNode::readText(c.text, "r", &result);
        EXPECT_EQ(result.code, c.code);
        EXPECT_EQ(result.line, c.line);
        EXPECT_EQ(result.column, c.column);
    }
}

TEST(XmlParseError, NestingBeyondTheLimitIsRefused) {
    // Declarations enclose the rest of their parent's content, so they count as levels too.
    std::string text;
    // Runs XML_MAX_DEPTH + 1 times, "<a>" on even i and "<?b?>" on odd i, so the text opens one
    // level past the limit; with a limit of 2 the text is "<a><?b?><a>".
    for (int i = 0; i <= XML_MAX_DEPTH; ++i) {
        text += i % 2 ? "<?b?>" : "<a>";
    }
    XmlParseResult result;
    XmlNode node = XmlNode::readText(text.c_str(), "a", &result);
    EXPECT_TRUE(node.isNull());
    EXPECT_EQ(result.code, XmlNestedTooDeeply);
    EXPECT_EQ(result.line, 1);
    // In that example the size is 11 and the column is 9, the '<' of the final "<a>", which is the
    // last piece whenever XML_MAX_DEPTH is even.
    EXPECT_EQ(result.column, (int)text.size() - 2); // the opening of the first element too deep
}

TEST(XmlParseError, MissingFileGivesCodeElevenAndNoPosition) {
    XmlParseResult result;
    // Line and column are preset to 7 so the test shows that readFile resets them rather than
    // leaving them as they were.
    result.line = result.column = 7;
    XmlNode node = XmlNode::readFile("/nonexistent/DialogMission.xml", "gamedialog", &result);
    EXPECT_TRUE(node.isNull());
    EXPECT_EQ(result.code, XmlFileNotFound);
    EXPECT_EQ(result.line, 0);
    EXPECT_EQ(result.column, 0);
}

// A path naming a directory must give the same code as a missing file; THOLM_SOURCE_DIR comes from
// the build.
TEST(XmlParseError, DirectoryReadsAsNotFound) {
    XmlParseResult result;
    XmlNode::readFile(THOLM_SOURCE_DIR "/tests/story/fixtures", "gamedialog", &result);
    EXPECT_EQ(result.code, XmlFileNotFound);
}
