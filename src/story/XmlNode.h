#pragma once
// A small, lenient XML reader for the story files. Documents become a tree of elements held by
// reference-counted XmlNode handles; names compare without regard to letter case. Broken input
// gives a numbered result code with the line and column where parsing stopped.
#include <cstddef>
#include <string>
#include <vector>

enum XmlResultCode {
    XmlNoError = 0,
    XmlWarningUnmatchedEndTag = 1,
    XmlNoXmlData = 2,
    XmlFirstTokenNotStartTag = 3,
    XmlMissingStartTagName = 4,
    XmlMissingEndTagName = 5,
    XmlUnmatchedQuote = 6,
    XmlUnmatchedEndTag = 7,
    XmlUnexpectedToken = 8,
    XmlInvalidTag = 9,
    XmlNoElements = 10,
    XmlFileNotFound = 11,
    XmlFirstTagNotFound = 12,
    XmlNestedTooDeeply = 13,
    // Only reported when built for fuzzing; the game ends the process on an unknown entity.
    XmlUnknownEntity = 14,
};

// Deeper nesting than this is refused, so a hostile file cannot exhaust the stack.
const int XML_MAX_DEPTH = 256;

struct XmlParseResult {
    int code = 0;
    int line = 0;
    int column = 0;
};

struct XmlAttribute {
    std::string name;
    std::string value;
    bool hasValue = false;
};

enum XmlClearKind { XmlClearCdata, XmlClearPre, XmlClearScript, XmlClearComment, XmlClearDoctype };

struct XmlClearSection {
    XmlClearKind kind;
    std::string content;
};

enum XmlContentKind { XmlContentNone, XmlContentElement, XmlContentText, XmlContentClear };

// One entry per child element, text or clear section, in document order.
struct XmlContentEntry {
    XmlContentKind kind;
    int index; // into the list of that kind
};

// The shared content behind XmlNode handles. The parent's child list holds one reference to
// each child; the parent pointer is not counted and is cleared when the parent goes first.
struct XmlElement {
    std::string name;
    XmlElement* parent = nullptr;
    bool isDeclaration = false;
    std::vector<XmlElement*> children;
    std::vector<std::string> texts;
    std::vector<XmlAttribute> attributes;
    std::vector<XmlClearSection> clearSections;
    std::vector<XmlContentEntry> order;
    int referenceCount = 1;
};

void releaseXmlElement(XmlElement* element);

// Parses a zero-terminated text into a new unnamed document root, or returns null with the
// result code and the error position filled in.
XmlElement* parseXmlDocument(const char* text, XmlParseResult* result);

class XmlNode {
public:
    XmlNode(); // the null node
    XmlNode(const XmlNode& other);
    XmlNode& operator=(const XmlNode& other); // self-assignment does nothing
    ~XmlNode();

    // Reads the document and returns its root element; on any non-zero result code prints the
    // error to standard output and ends the process with status 255.
    static XmlNode openRequired(const char* path, const char* rootName);
    static XmlNode readFile(const char* path, const char* rootName, XmlParseResult* result);
    // The file's bytes as read: UTF-16 is recognised and converted before parsing.
    static XmlNode readBytes(const std::string& bytes, const char* rootName, XmlParseResult* result);
    static XmlNode readText(const char* text, const char* rootName, XmlParseResult* result);
    static const char* resultMessage(int code);

    XmlNode childNamed(const char* name, int index) const;
    const char* attributeValue(const char* name) const;
    const char* textAt(int index) const;
    bool isNull() const;
    const char* tagName() const;
    int elementCount() const;
    XmlNode elementAt(int index) const;
    bool isDeclarationElement() const;

    // Never needed by the game; they expose the rest of the tree to tests and tools.
    int textCount() const;
    int clearSectionCount() const;
    const char* clearSectionAt(int index) const;
    int contentCount() const;
    XmlContentKind contentKindAt(int index) const;
    bool hasParent() const;
    int referenceCount() const; // 0 for the null node

private:
    explicit XmlNode(XmlElement* adopted); // takes over one reference

    XmlElement* element;
};
