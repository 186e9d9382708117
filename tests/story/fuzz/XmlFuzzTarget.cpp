// Feeds arbitrary bytes through the story-file path: encoding detection, conversion, parsing,
// then the queries the dialog code makes, and checks what must hold for any input.
#include "story/XmlNode.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

void require(bool condition) {
    if (!condition) {
        __builtin_trap();
    }
}

// Reads every name, attribute and text so the sanitizers see a broken tree.
size_t walk(const XmlNode& node) {
    size_t seen = std::strlen(node.tagName());
    for (int i = 0; i < node.textCount(); ++i) {
        seen += std::strlen(node.textAt(i));
    }
    for (int i = 0; i < node.clearSectionCount(); ++i) {
        seen += std::strlen(node.clearSectionAt(i));
    }
    const char* material = node.attributeValue("material");
    seen += material ? std::strlen(material) : 0;
    require(node.contentCount() == node.elementCount() + node.textCount() + node.clearSectionCount());
    for (int i = 0; i < node.elementCount(); ++i) {
        XmlNode child = node.elementAt(i);
        require(child.hasParent());
        seen += walk(child);
    }
    return seen;
}

void checkResult(const XmlNode& node, const XmlParseResult& result) {
    require(std::strcmp(XmlNode::resultMessage(result.code), "Unknown") != 0);
    if (result.code > XmlWarningUnmatchedEndTag) {
        require(node.isNull());
    }
    if (result.code == XmlNoError || result.code == XmlWarningUnmatchedEndTag ||
        result.code == XmlFirstTagNotFound) {
        require(result.line == 0 && result.column == 0);
    } else {
        require(result.line >= 1 && result.column >= 1);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string bytes((const char*)data, size);

    XmlParseResult result;
    XmlNode document = XmlNode::readBytes(bytes, "", &result);
    checkResult(document, result);
    if (!document.isNull()) {
        const XmlNode& same = document;
        document = same;
        XmlNode copy(document);
        volatile size_t seen = walk(copy);
        (void)seen;
    }

    // The briefing queries, with a line handle that outlives its document.
    XmlNode root = XmlNode::readBytes(bytes, "gamedialog", &result);
    checkResult(root, result);
    XmlNode line = root.childNamed("MISSION", 0).childNamed("dialog", 1);
    root = XmlNode();
    if (!line.isNull()) {
        require(!line.hasParent());
        volatile size_t seen = walk(line);
        (void)seen;
    }
    return 0;
}
