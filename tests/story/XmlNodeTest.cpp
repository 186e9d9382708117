/*
 * Tests the XmlNode reader by parsing literal text. The tests cover how children are found by name
 * and index, case-insensitive names, the null node, declarations, entity decoding, attribute
 * forms, text trimming and splitting, clear sections, unterminated input, root search and the
 * depth limit. They also cover the reference counts behind handles, which let a child outlive its
 * document. The parse helper checks the result code for every input, so a test fails on an
 * unexpected code even when the returned tree looks right.
 */
#include "story/XmlNode.h"

#include <gtest/gtest.h>

#include <set>
#include <string>


namespace {

// With the default empty root name, the result is the unnamed document root, so elementAt(0) is
// the first top-level element. Unless a test passes another code, it expects XmlNoError.
XmlNode parse(const char* text, const char* rootName = "", int expectedCode = XmlNoError) {
    XmlParseResult result;
    XmlNode node = XmlNode::readText(text, rootName, &result);
    EXPECT_EQ(result.code, expectedCode) << text;
    return node;
}

// Two missions: the first has two dialogs and the second has one. The reference-count tests pick
// nodes out of it.
const char* const briefing = "<gamedialog>"
                             "<mission><dialog actor='Rask' material='m0'>First</dialog>"
                             "<dialog material='m1'>Second</dialog></mission>"
                             "<mission><dialog material='none'>Third</dialog></mission>"
                             "</gamedialog>";

} // namespace

TEST(XmlNode, ChildNamedCountsOnlyChildrenOfThatName) {
    XmlNode root =
        parse("<r><dialog>a</dialog><scene>b</scene><dialog>c</dialog><dialog>d</dialog></r>", "r");
    // "d" is the fourth child overall but index 2 among the dialogs.
    EXPECT_STREQ(root.childNamed("dialog", 2).textAt(0), "d");
    EXPECT_STREQ(root.childNamed("scene", 0).textAt(0), "b");
    EXPECT_TRUE(root.childNamed("dialog", 3).isNull());
    // A negative index gives the null node rather than reading before the first child.
    EXPECT_TRUE(root.childNamed("dialog", -1).isNull());
}

TEST(XmlNode, NamesMatchIgnoringCase) {
    // Tags close even when their case differs, and the root is found when searched for in
    // capitals.
    XmlNode root = parse("<GameDialog><dialog Actor='Rask'>x</DIALOG></gamedialog>", "GAMEDIALOG");
    XmlNode line = root.childNamed("DIALOG", 0);
    ASSERT_FALSE(line.isNull());
    // tagName keeps the case of the start tag, not the case of the query or of the end tag.
    EXPECT_STREQ(line.tagName(), "dialog");
    EXPECT_STREQ(line.attributeValue("actor"), "Rask");
}

TEST(XmlNode, NullNodeAnswersEveryQueryWithNothing) {
    // A default-constructed handle is the null node.
    XmlNode null;
    EXPECT_TRUE(null.isNull());
    EXPECT_TRUE(null.childNamed("a", 0).isNull());
    EXPECT_EQ(null.attributeValue("a"), nullptr);
    EXPECT_EQ(null.textAt(0), nullptr);
    EXPECT_EQ(null.tagName(), nullptr);
    EXPECT_EQ(null.elementCount(), 0);
    EXPECT_TRUE(null.elementAt(0).isNull());
    EXPECT_FALSE(null.isDeclarationElement());
}

// The declaration becomes an element that holds the rest of the document, so the root search has
// to look inside it.
TEST(XmlNode, DeclarationIsEnteredToFindTheRoot) {
    XmlNode root = parse("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<gamedialog><mission/></gamedialog>",
                         "gamedialog");
    ASSERT_FALSE(root.isNull());
    EXPECT_STREQ(root.tagName(), "gamedialog");
    EXPECT_FALSE(root.isDeclarationElement());
    EXPECT_FALSE(root.childNamed("mission", 0).isNull());
}

TEST(XmlNode, DeclarationDropsTheQuestionMarkOfItsEnd) {
    struct Case {
        const char* text;
        const char* attribute;
        const char* value; // null: no value
    };
    // The trailing question mark is dropped in each case: after a quoted value, after a blank,
    // after an unquoted value, and after an attribute with no value. In none of them does it
    // become an attribute named "?".
    const Case cases[] = {
        {"<?xml version=\"1.0\"?><r/>", "version", "1.0"},
        {"<?xml version=\"1.0\" ?><r/>", "version", "1.0"},
        {"<?xml version=1.0?><r/>", "version", "1.0"},
        {"<?xml standalone?><r/>", "standalone", nullptr},
    };
    for (const Case& c : cases) {
        XmlNode declaration = parse(c.text).elementAt(0);
        ASSERT_TRUE(declaration.isDeclarationElement()) << c.text;
        EXPECT_STREQ(declaration.tagName(), "xml") << c.text;
        EXPECT_STREQ(declaration.attributeValue(c.attribute), c.value) << c.text;
        EXPECT_EQ(declaration.attributeValue("?"), nullptr) << c.text;
        // The rest of the document sits inside the declaration, which has no end tag.
        EXPECT_STREQ(declaration.elementAt(0).tagName(), "r") << c.text;
    }
    // With no attributes, the question mark is dropped from the name itself, leaving "xml".
    EXPECT_STREQ(parse("<?xml?><r/>").elementAt(0).tagName(), "xml");
}

TEST(XmlNode, DeclarationInsideAnElementEndsWithItsParent) {
    // A declaration inside r takes the siblings that follow it as its children until r closes.
    XmlNode root = parse("<r><?pi a?><x/></r>", "r");
    EXPECT_TRUE(root.elementAt(0).isDeclarationElement());
    EXPECT_FALSE(root.elementAt(0).childNamed("x", 0).isNull());
}

TEST(XmlNode, EntitiesAreDecodedOnlyInTextEndingTheElement) {
    // Only the text that runs to an element's end tag is decoded; text followed by a child tag
    // stays raw. In d, "x &amp; y" comes before <c/> and stays raw, while "z &AMP; w" is decoded,
    // which shows that entity names match ignoring case.
    XmlNode root =
        parse("<r><a>Tom &amp; Jerry</a><b>Tom &amp; Jerry<c/></b><d>x &amp; y<c/>z &AMP; w</d></r>", "r");
    EXPECT_STREQ(root.childNamed("a", 0).textAt(0), "Tom & Jerry");
    EXPECT_STREQ(root.childNamed("b", 0).textAt(0), "Tom &amp; Jerry");
    EXPECT_STREQ(root.childNamed("d", 0).textAt(0), "x &amp; y");
    EXPECT_STREQ(root.childNamed("d", 0).textAt(1), "z & w");
}

TEST(XmlNode, AllFiveEntitiesDecodeInTextAndAttributes) {
    XmlNode root =
        parse("<r v='&lt;&gt;&amp;&apos;&quot;' w=&Quot;x&QUOT;>&lt;&GT;&amp;&apos;&quot;</r>", "r");
    EXPECT_STREQ(root.textAt(0), "<>&'\"");
    EXPECT_STREQ(root.attributeValue("v"), "<>&'\"");
    EXPECT_STREQ(root.attributeValue("w"), "\"x\"");
}

TEST(XmlNode, AttributeValues) {
    XmlNode root = parse(
        "<r plain=word double=\"two words\" single='say \"hi\"' bare empty=\"\" Twice=1 twice=2/>", "r");
    EXPECT_STREQ(root.attributeValue("plain"), "word");
    EXPECT_STREQ(root.attributeValue("double"), "two words");
    EXPECT_STREQ(root.attributeValue("single"), "say \"hi\"");
    EXPECT_EQ(root.attributeValue("bare"), nullptr); // written without a value: reads as absent
    EXPECT_STREQ(root.attributeValue("empty"), "");
    EXPECT_STREQ(root.attributeValue("twice"), "1");
    EXPECT_EQ(root.attributeValue("missing"), nullptr);
}

TEST(XmlNode, TextIsTrimmedAndSplitAroundChildren) {
    // Each piece is trimmed of blanks, tabs and line ends at both ends, while inner spacing is
    // kept. The child <a/> and the comment split the text into three pieces.
    XmlNode root = parse("<r>\n   one  two \t\r\n<a/>  three<!-- note --> four\n</r>", "r");
    ASSERT_EQ(root.textCount(), 3);
    EXPECT_STREQ(root.textAt(0), "one  two");
    EXPECT_STREQ(root.textAt(1), "three");
    EXPECT_STREQ(root.textAt(2), "four");
    EXPECT_EQ(root.textAt(3), nullptr);
    // The comment counts as clear content, standing between "three" and "four" in the content
    // order.
    const XmlContentKind order[] = {XmlContentText, XmlContentElement, XmlContentText, XmlContentClear,
                                    XmlContentText};
    ASSERT_EQ(root.contentCount(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(root.contentKindAt(i), order[i]) << i;
    }
}

TEST(XmlNode, QuotesInTextNeedNoPartner) {
    // Apostrophes and double quotes in text open no quoted run, so a '>' between quotes stays part
    // of the text.
    EXPECT_STREQ(parse("<r>it's here</r>", "r").textAt(0), "it's here");
    EXPECT_STREQ(parse("<r>say \"a > b\" now</r>", "r").textAt(0), "say \"a > b\" now");
}

TEST(XmlNode, ClearSectionsHoldRawContentAndNoElements) {
    struct Case {
        const char* text;
        const char* content;
    };
    // CDATA, pre, Script (in any case), comments and doctype each keep their content raw as a
    // single clear section, adding no elements or text. The top-level <!DOCTYPE r> comes before
    // the root; inside r, the doctype keeps what follows its keyword.
    const Case cases[] = {
        {"<r><![CDATA[<a>&bad;</a>]]></r>", "<a>&bad;</a>"},
        {"<r><pre> <a> </PRE></r>", " <a> "},
        {"<r><Script>if (a < b) {}</Script></r>", "if (a < b) {}"},
        {"<r><!-- <a/> & --></r>", " <a/> & "},
        {"<!DOCTYPE r><r><!doctype x></r>", " x"},
    };
    for (const Case& c : cases) {
        XmlNode root = parse(c.text, "r");
        ASSERT_FALSE(root.isNull()) << c.text;
        EXPECT_EQ(root.elementCount(), 0) << c.text;
        EXPECT_EQ(root.textCount(), 0) << c.text;
        ASSERT_EQ(root.clearSectionCount(), 1) << c.text;
        EXPECT_STREQ(root.clearSectionAt(0), c.content) << c.text;
    }
}

TEST(XmlNode, EndOfTextClosesOpenElementsAndDropsTrailingText) {
    // At the end of the input the open elements are closed. "dropped" follows the last tag and is
    // not kept as text.
    XmlNode root = parse("<r><a>kept<b/>dropped", "r");
    ASSERT_FALSE(root.isNull());
    XmlNode a = root.childNamed("a", 0);
    EXPECT_STREQ(a.textAt(0), "kept");
    EXPECT_EQ(a.textAt(1), nullptr);
    EXPECT_FALSE(a.childNamed("b", 0).isNull());
    // A start tag cut off inside its attributes still yields the root.
    EXPECT_FALSE(parse("<r a='1'", "r").isNull());
}

TEST(XmlNode, MissingEndTagInsideClosedParentIsAWarning) {
    // </mission> closes the dialog that is still open and reports XmlWarningUnmatchedEndTag.
    XmlNode root = parse("<gamedialog><mission><dialog>open</mission><mission/></gamedialog>", "gamedialog",
                         XmlWarningUnmatchedEndTag);
    ASSERT_FALSE(root.isNull());
    // The dialog closed with its mission; the next mission is a sibling again.
    EXPECT_STREQ(root.childNamed("mission", 0).childNamed("dialog", 0).textAt(0), "open");
    EXPECT_FALSE(root.childNamed("mission", 1).isNull());
}

TEST(XmlNode, RootSearch) {
    struct Case {
        const char* text;
        const char* rootName;
        int code;
        const char* tagName; // of the result; null: the null node
    };
    // Only top-level elements are searched, passing through declarations, and the name matches
    // ignoring case. An empty or null root name returns the document root, whose tag name is
    // empty. Empty text finds nothing.
    const Case cases[] = {
        {"<x/><credits/>", "CREDITS", XmlNoError, "credits"},
        {"<x><credits/></x>", "credits", XmlFirstTagNotFound, nullptr}, // only top level
        {"<?a?><?b?><credits/>", "credits", XmlNoError, "credits"},
        {"", "credits", XmlFirstTagNotFound, nullptr},
        {"<x/>", "", XmlNoError, ""}, // no root name: the unnamed document root
        {"<x/>", nullptr, XmlNoError, ""},
    };
    for (const Case& c : cases) {
        XmlParseResult result;
        XmlNode node = XmlNode::readText(c.text, c.rootName, &result);
        EXPECT_EQ(result.code, c.code) << c.text;
        EXPECT_STREQ(node.tagName(), c.tagName) << c.text;
    }
}

TEST(XmlNode, NestingUpToTheLimitIsAccepted) {
    std::string text;
    // XML_MAX_DEPTH nested opening tags with no end tags; parse expects no error at exactly this
    // depth.
    for (int i = 0; i < XML_MAX_DEPTH; ++i) {
        text += "<a>";
    }
    text += "deep";
    XmlNode node = parse(text.c_str(), "a");
    // XML_MAX_DEPTH - 1 steps from the root reach the innermost element.
    for (int i = 1; i < XML_MAX_DEPTH; ++i) {
        node = node.childNamed("a", 0);
    }
    // "deep" is dropped because no tag follows it, as with the trailing text of an unterminated
    // document.
    EXPECT_EQ(node.textAt(0), nullptr); // not followed by a tag
    EXPECT_EQ(node.elementCount(), 0);
    EXPECT_FALSE(node.isNull());
}

TEST(XmlNode, ChildHandleOutlivesItsDocument) {
    XmlNode line;
    {
        XmlNode root = parse(briefing, "gamedialog");
        // The root handle is the only reference to the root node.
        EXPECT_EQ(root.referenceCount(), 1);
        EXPECT_FALSE(root.hasParent());
        line = root.childNamed("mission", 0).childNamed("dialog", 1);
        EXPECT_EQ(line.referenceCount(), 2); // its parent's and ours
        EXPECT_TRUE(line.hasParent());
    }
    // Once the root handle is gone, the parent's reference to the child is released, leaving only
    // ours, and the content is still there.
    EXPECT_EQ(line.referenceCount(), 1);
    EXPECT_FALSE(line.hasParent());
    EXPECT_STREQ(line.textAt(0), "Second");
    EXPECT_STREQ(line.attributeValue("material"), "m1");
}

TEST(XmlNode, CopiesShareAndCount) {
    XmlNode root = parse(briefing, "gamedialog");
    XmlNode copy(root);
    // The copy shares the node, so both handles see a count of 2.
    EXPECT_EQ(root.referenceCount(), 2);
    EXPECT_EQ(copy.tagName(), root.tagName()); // the same content, not a copy of it

    XmlNode other = root.childNamed("mission", 1);
    // 2 is the parent's reference and other's.
    EXPECT_EQ(other.referenceCount(), 2);
    other = copy; // releases the mission, shares the root
    EXPECT_EQ(root.referenceCount(), 3);
    // A fresh lookup counts 2: the parent's and the temporary handle's.
    EXPECT_EQ(root.childNamed("mission", 1).referenceCount(), 2);

    // Assigning the null node releases whatever the handle held.
    other = XmlNode();
    copy = XmlNode();
    EXPECT_EQ(root.referenceCount(), 1);
}

TEST(XmlNode, SelfAssignmentChangesNothing) {
    XmlNode line = parse(briefing, "gamedialog").childNamed("mission", 1).childNamed("dialog", 0);
    // If assignment released before it acquired, this node would be freed.
    ASSERT_EQ(line.referenceCount(), 1); // the only handle left: a wrong release would free it
    const XmlNode& same = line;
    line = same;
    EXPECT_EQ(line.referenceCount(), 1);
    EXPECT_STREQ(line.textAt(0), "Third");
    XmlNode copy(line);
    // Assigning from a different handle that shares the same node leaves the count at two.
    line = copy;
    EXPECT_EQ(line.referenceCount(), 2);
}

// The console message is all a player sees of a broken story file: every code must say something
// of its own, and a code outside the table must not read past it.
TEST(XmlNode, EveryResultCodeHasItsOwnMessageAndOtherCodesAreUnknown) {
    std::set<std::string> messages;
    // The codes from XmlNoError through XmlUnknownEntity are taken as one run; each must have a
    // message that is not "Unknown" and that no other code has.
    for (int code = XmlNoError; code <= XmlUnknownEntity; ++code) {
        const std::string message = XmlNode::resultMessage(code);
        EXPECT_NE(message, "Unknown") << "code " << code;
        EXPECT_TRUE(messages.insert(message).second) << "code " << code << " repeats \"" << message << "\"";
    }
    // Below the range, one past it and far past it must all read "Unknown".
    for (int code : {-1, XmlUnknownEntity + 1, 1000})
        EXPECT_STREQ(XmlNode::resultMessage(code), "Unknown") << "code " << code;
}
