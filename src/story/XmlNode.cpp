// The XmlNode handle: reference counting, the queries, and reading documents from files.
#include "story/XmlNode.h"

#include "platform/TextEncoding.h"

#include <cstdio>
#include <cstdlib>
#include <strings.h>

namespace {

// Indexed by XmlResultCode, so the order must follow that enum's values from XmlNoError (0) to
// XmlUnknownEntity (14).
const char* const resultMessages[] = {
    "No error",
    "Warning: Unmatched end tag",
    "Error: No XML data",
    "Error: First token not start tag",
    "Error: Missing start tag name",
    "Error: Missing end tag name",
    "Error: Unmatched quote",
    "Error: Unmatched end tag",
    "Error: Unexpected token found",
    "Error: Invalid tag found",
    "Error: No elements found",
    "Error: File not found",
    "Error: First Tag not found",
    "Error: Elements nested too deeply",
    "Error: Unknown escape character",
};

const int RESULT_MESSAGE_COUNT = sizeof(resultMessages) / sizeof(resultMessages[0]);
const int REQUIRED_FILE_EXIT_STATUS = 255;
const size_t READ_CHUNK_BYTES = 16384;

// strcasecmp makes every name lookup in this file ignore letter case: childNamed("line", 0) finds
// <Line>.
bool namesEqual(const std::string& name, const char* other) {
    return strcasecmp(name.c_str(), other) == 0;
}

// The first element named rootName; a declaration met on the way is entered instead, since the
// rest of the document is inside it.
XmlElement* findRootElement(XmlElement* document, const char* rootName) {
    // Once a declaration is entered the search stays among its children, and later siblings of
    // that declaration are not looked at. The parser nests everything after "<?xml ...?>" inside
    // the declaration, which is why the root is found there.
    XmlElement* parent = document;
    size_t i = 0;
    while (i < parent->children.size()) {
        XmlElement* child = parent->children[i];
        if (namesEqual(child->name, rootName)) {
            return child;
        }
        if (child->isDeclaration) {
            parent = child;
            i = 0;
            continue;
        }
        ++i;
    }
    return nullptr;
}

// Appends to bytes in 16 KiB chunks. Returns false when the file cannot be opened or a read fails,
// and then bytes may still hold what was read before the failure.
bool readWholeFile(const char* path, std::string* bytes) {
    FILE* file = std::fopen(path, "rb");
    if (!file) {
        return false;
    }
    char chunk[READ_CHUNK_BYTES];
    size_t count;
    while ((count = std::fread(chunk, 1, sizeof(chunk), file)) > 0) {
        bytes->append(chunk, count);
    }
    bool failed = std::ferror(file) != 0; // a directory opens but cannot be read
    std::fclose(file);
    return !failed;
}

} // namespace

XmlNode::XmlNode() : element(nullptr) {}

XmlNode::XmlNode(XmlElement* adopted) : element(adopted) {}

XmlNode::XmlNode(const XmlNode& other) : element(other.element) {
    if (element) {
        ++element->referenceCount;
    }
}

XmlNode& XmlNode::operator=(const XmlNode& other) {
    // Equal elements return at once, so neither self-assignment nor two handles to one element
    // change a count.
    if (other.element == element) {
        return *this;
    }
    if (other.element) {
        ++other.element->referenceCount;
    }
    if (element) {
        releaseXmlElement(element);
    }
    element = other.element;
    return *this;
}

XmlNode::~XmlNode() {
    if (element) {
        releaseXmlElement(element);
    }
}

// Any code outside the table, negative ones included, gives "Unknown" instead of reading past the
// array.
const char* XmlNode::resultMessage(int code) {
    if (code < 0 || code >= RESULT_MESSAGE_COUNT) {
        return "Unknown";
    }
    return resultMessages[code];
}

XmlNode XmlNode::openRequired(const char* path, const char* rootName) {
    XmlParseResult result;
    XmlNode root = readFile(path, rootName, &result);
    // Every non-zero code ends the process, the unmatched-end-tag warning (1) included, even
    // though readText still returns a tree for it.
    if (result.code == XmlNoError) {
        return root;
    }
    std::printf("XML Parsing error inside file '%s'.\nError: %s\nAt line %i, column %i.\n", path,
                resultMessage(result.code), result.line, result.column);
    if (result.code == XmlFirstTagNotFound) {
        std::printf("Tag is '%s'.\n", rootName ? rootName : "");
    }
    // A language switch can get here mid-frame: leave without running static destructors.
    std::fflush(stdout);
    std::_Exit(REQUIRED_FILE_EXIT_STATUS);
}

XmlNode XmlNode::readFile(const char* path, const char* rootName, XmlParseResult* result) {
    std::string bytes;
    // A null path and an unreadable file both report XmlFileNotFound, with line and column left at
    // 0.
    if (!path || !readWholeFile(path, &bytes)) {
        XmlParseResult notFound;
        notFound.code = XmlFileNotFound;
        if (result) {
            *result = notFound;
        }
        return XmlNode();
    }
    return readBytes(bytes, rootName, result);
}

XmlNode XmlNode::readBytes(const std::string& bytes, const char* rootName, XmlParseResult* result) {
    const unsigned char* raw = (const unsigned char*)bytes.data();
    Utf16Order order = detectUtf16(raw, bytes.size());
    // Text that is not UTF-16 is parsed as it stands; the converted string lives until readText
    // returns, which is as long as its pointer is used.
    if (order == Utf16Order::None) {
        return readText(bytes.c_str(), rootName, result);
    }
    std::string converted = utf16ToUtf8(raw, bytes.size(), order);
    return readText(converted.c_str(), rootName, result);
}

XmlNode XmlNode::readText(const char* text, const char* rootName, XmlParseResult* result) {
    // A caller may pass no result; the local one takes the codes so the parse code can always
    // write through the pointer.
    XmlParseResult local;
    if (!result) {
        result = &local;
    }
    *result = XmlParseResult();
    if (!text) {
        result->code = XmlNoElements;
        return XmlNode();
    }
    XmlElement* parsed = parseXmlDocument(text, result);
    if (!parsed) {
        return XmlNode();
    }
    XmlNode document(parsed);
    // Without a root name the caller gets the unnamed document root, whose children are the
    // top-level elements.
    if (!rootName || !*rootName) {
        return document;
    }
    XmlElement* root = findRootElement(parsed, rootName);
    if (!root) {
        result->code = XmlFirstTagNotFound;
        return XmlNode();
    }
    // The root takes its own reference before document goes out of scope. Its count goes from 1 to
    // 2 here; releasing the document drops it back to 1, clears its parent link and frees the
    // parts of the tree no handle holds, so the returned root has no parent.
    ++root->referenceCount;
    return XmlNode(root);
}

// index counts only the children with a matching name: with children <a>, <b>, <a>,
// childNamed("A", 1) is the third. The result holds a reference of its own, so it stays valid
// after this handle goes.
XmlNode XmlNode::childNamed(const char* name, int index) const {
    if (!element || !name || index < 0) {
        return XmlNode();
    }
    for (XmlElement* child : element->children) {
        if (!namesEqual(child->name, name)) {
            continue;
        }
        if (index == 0) {
            ++child->referenceCount;
            return XmlNode(child);
        }
        --index;
    }
    return XmlNode();
}

// The first attribute with a matching name decides; one written without "=" has no value and gives
// null just like a missing one.
const char* XmlNode::attributeValue(const char* name) const {
    if (!element || !name) {
        return nullptr;
    }
    for (const XmlAttribute& attribute : element->attributes) {
        if (namesEqual(attribute.name, name)) {
            return attribute.hasValue ? attribute.value.c_str() : nullptr;
        }
    }
    return nullptr;
}

// Texts hold only character data between tags; contentKindAt tells where each sits among the child
// elements and clear sections.
const char* XmlNode::textAt(int index) const {
    if (!element || index < 0 || index >= (int)element->texts.size()) {
        return nullptr;
    }
    return element->texts[index].c_str();
}

bool XmlNode::isNull() const {
    return element == nullptr;
}

const char* XmlNode::tagName() const {
    return element ? element->name.c_str() : nullptr;
}

int XmlNode::elementCount() const {
    return element ? (int)element->children.size() : 0;
}

// Each returned handle adds a reference; an index out of range gives the null node.
XmlNode XmlNode::elementAt(int index) const {
    if (!element || index < 0 || index >= (int)element->children.size()) {
        return XmlNode();
    }
    XmlElement* child = element->children[index];
    ++child->referenceCount;
    return XmlNode(child);
}

bool XmlNode::isDeclarationElement() const {
    return element && element->isDeclaration;
}

int XmlNode::textCount() const {
    return element ? (int)element->texts.size() : 0;
}

int XmlNode::clearSectionCount() const {
    return element ? (int)element->clearSections.size() : 0;
}

const char* XmlNode::clearSectionAt(int index) const {
    if (!element || index < 0 || index >= (int)element->clearSections.size()) {
        return nullptr;
    }
    return element->clearSections[index].content.c_str();
}

int XmlNode::contentCount() const {
    return element ? (int)element->order.size() : 0;
}

XmlContentKind XmlNode::contentKindAt(int index) const {
    if (!element || index < 0 || index >= (int)element->order.size()) {
        return XmlContentNone;
    }
    return element->order[index].kind;
}

// False for the null node and for an element whose parent was freed while a handle still held it.
bool XmlNode::hasParent() const {
    return element && element->parent;
}

int XmlNode::referenceCount() const {
    return element ? element->referenceCount : 0;
}
