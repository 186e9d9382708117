/*
 * Checks that detectUtf16 finds the byte order of UTF-16 input from a byte-order mark or from
 * where the zero bytes fall, and that utf16ToUtf8 turns such bytes into UTF-8, both on small byte
 * strings. The last test reads story files saved as UTF-16 in either byte order and expects the
 * same text and attributes as the UTF-8 fixture, so it passes only if XmlNode::readFile applies
 * that detection and conversion.
 */
#include "platform/TextEncoding.h"
#include "story/XmlNode.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Builds the string with an explicit size because the cases embed zero bytes, where the const
// char* constructor would stop.
std::string bytesOf(const char* text, size_t size) {
    return std::string(text, size);
}

// Views the string's buffer as the unsigned bytes the functions take, without copying, so the
// pointer is valid only while that string lives.
const unsigned char* raw(const std::string& bytes) {
    return (const unsigned char*)bytes.data();
}

// THOLM_SOURCE_DIR is joined by literal concatenation at compile time, so fixtures are found in
// the source tree whatever the working directory.
const std::string fixtures = THOLM_SOURCE_DIR "/tests/story/fixtures/";

} // namespace

TEST(TextEncoding, DetectsUtf16ByMarkOrZeroPattern) {
    struct Case {
        const char* name;
        std::string bytes;
        Utf16Order order;
    };
    // Empty and one-byte input give None, a UTF-8 mark is not UTF-16, all-zero input picks no
    // order, and five bytes whose zeros follow the little-endian pattern still count as
    // little-endian.
    const Case cases[] = {
        {"empty", "", Utf16Order::None},
        {"one byte", "<", Utf16Order::None},
        {"ascii", "<gamedialog><mission/></gamedialog>", Utf16Order::None},
        {"utf-8", "<r>Citt\xC3\xA0 pi\xC3\xB9 \xF0\x9F\x9A\x80</r>", Utf16Order::None},
        {"utf-8 mark", "\xEF\xBB\xBF<r/>", Utf16Order::None},
        {"zeros only", bytesOf("\0\0\0\0", 4), Utf16Order::None},
        {"little-endian mark", bytesOf("\xFF\xFE<\0r\0", 6), Utf16Order::LittleEndian},
        {"big-endian mark", bytesOf("\xFE\xFF\0<\0r", 6), Utf16Order::BigEndian},
        {"little-endian", bytesOf("<\0r\0>\0\xE0\0", 8), Utf16Order::LittleEndian},
        {"big-endian", bytesOf("\0<\0r\0>\0\xE0", 8), Utf16Order::BigEndian},
        {"odd length", bytesOf("<\0r\0>", 5), Utf16Order::LittleEndian},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(detectUtf16(raw(c.bytes), c.bytes.size()), c.order) << c.name;
    }
}

TEST(TextEncoding, LongUtf8TextIsNeverUtf16) {
    std::string text;
    // Grows the text past three times UTF16_SAMPLE_BYTES, so detection is checked on input much
    // longer than that constant.
    while (text.size() < 3 * UTF16_SAMPLE_BYTES) {
        text += "<dialog material=\"none\">Citt\xC3\xA0 \xE2\x82\xAC</dialog>\n";
    }
    EXPECT_EQ(detectUtf16(raw(text), text.size()), Utf16Order::None);
}

TEST(TextEncoding, ConvertsToUtf8) {
    struct Case {
        const char* name;
        std::string bytes;
        Utf16Order order;
        std::string expected;
    };
    // A surrogate without its partner becomes the same three-byte replacement sequence and the
    // text goes on, while an odd trailing byte is dropped.
    const Case cases[] = {
        {"mark dropped",
         bytesOf("\xFF\xFE"
                 "A\0",
                 4),
         Utf16Order::LittleEndian, "A"},
        {"big-endian mark dropped", bytesOf("\xFE\xFF\0A", 4), Utf16Order::BigEndian, "A"},
        {"two-byte form", bytesOf("\xE0\0", 2), Utf16Order::LittleEndian, "\xC3\xA0"},
        {"three-byte form", bytesOf("\x20\xAC", 2), Utf16Order::BigEndian, "\xE2\x82\xAC"},
        {"surrogate pair", bytesOf("\x3D\xD8\x80\xDE", 4), Utf16Order::LittleEndian, "\xF0\x9F\x9A\x80"},
        {"lone high surrogate",
         bytesOf("\x3D\xD8"
                 "A\0",
                 4),
         Utf16Order::LittleEndian,
         "\xEF\xBF\xBD"
         "A"},
        {"high surrogate last", bytesOf("A\0\x3D\xD8", 4), Utf16Order::LittleEndian, "A\xEF\xBF\xBD"},
        {"lone low surrogate", bytesOf("\xDE\x80\0A", 4), Utf16Order::BigEndian,
         "\xEF\xBF\xBD"
         "A"},
        {"odd trailing byte", bytesOf("A\0B", 3), Utf16Order::LittleEndian, "A"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(utf16ToUtf8(raw(c.bytes), c.bytes.size(), c.order), c.expected) << c.name;
    }
}

TEST(TextEncoding, Utf16StoryFilesReadLikeUtf8) {
    XmlParseResult result;
    XmlNode plain = XmlNode::readFile((fixtures + "briefing.xml").c_str(), "gamedialog", &result);
    ASSERT_EQ(result.code, XmlNoError);
    // The UTF-8 fixture's text is the reference both UTF-16 files must match, and it is checked
    // first so that a broken plain read fails here rather than passing as agreement.
    const char* expected = plain.childNamed("mission", 0).childNamed("dialog", 0).textAt(0);
    ASSERT_STREQ(expected, "Citt\xC3\xA0 in fiamme, pi\xC3\xB9 avanti & oltre \xF0\x9F\x9A\x80");

    for (const char* name : {"briefing-utf16le.xml", "briefing-utf16be.xml"}) {
        XmlNode root = XmlNode::readFile((fixtures + name).c_str(), "gamedialog", &result);
        ASSERT_EQ(result.code, XmlNoError) << name;
        XmlNode line = root.childNamed("mission", 0).childNamed("dialog", 0);
        EXPECT_STREQ(line.textAt(0), expected) << name;
        EXPECT_STREQ(line.attributeValue("actor"), "Comandante Rask") << name;
    }
}
