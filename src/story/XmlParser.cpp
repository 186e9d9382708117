// The tokenizer and the recursive parser behind XmlNode::readText.
#include "story/XmlNode.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

namespace {

// Kinds returned by nextToken. TokenWord, TokenQuoted and TokenEquals count as text when they
// appear outside a tag.
enum TokenKind {
    TokenEnd,
    TokenClearOpen,
    TokenEndTagStart,
    TokenDeclarationStart,
    TokenTagStart,
    TokenEmptyElementEnd,
    TokenTagEnd,
    TokenEquals,
    TokenQuoted,
    TokenWord,
};

// Sections whose content is kept verbatim: no tags or entities are read between opener and closer.
struct ClearMarker {
    XmlClearKind kind;
    const char* opener; // recognised ignoring case
    const char* closer; // found exactly as written
};

// These are tried before plain tag starts, so "<!--" never reads as an element named "!--".
// Closers are matched exactly: "<pre>" opens a section but only "</PRE>" ends it.
const ClearMarker clearMarkers[] = {
    {XmlClearCdata, "<![CDATA[", "]]>"},       {XmlClearPre, "<PRE>", "</PRE>"},
    {XmlClearScript, "<Script>", "</Script>"}, {XmlClearComment, "<!--", "-->"},
    {XmlClearDoctype, "<!DOCTYPE", ">"},
};

struct Token {
    TokenKind kind;
    const char* start;
    const char* end; // just past the token
    const ClearMarker* marker;
};

// Only these five named entities are known; any other name after '&', numeric forms included,
// finds no entry.
struct Entity {
    const char* name;
    char character;
};

const Entity entities[] = {{"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"apos", '\''}, {"quot", '"'}};

// How one level of parseContent ended; ContentPassedUp means an end tag was read that the level
// above must test against its own element.
enum ContentEnd { ContentClosed, ContentEndOfText, ContentPassedUp, ContentFailed };

// Which word of a tag came last, for dropping the "?" of "?>" in declarations.
enum TagWord { TagWordNone, TagWordName, TagWordAttributeName, TagWordAttributeValue };

// State shared by every level of the recursion: position is the next unread character, and the
// error's code and place feed computeErrorPosition.
struct Parser {
    const char* position = nullptr;
    int code = XmlNoError;
    const char* errorAt = nullptr;
    // The end tag being passed up to the elements that enclose it.
    const char* endTagStart = nullptr;
    const char* endTagName = nullptr;
    size_t endTagLength = 0;
};

// Only these four count as blanks; other control characters become part of words.
bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool startsWithIgnoringCase(const char* text, const char* prefix) {
    for (; *prefix; ++text, ++prefix) {
        if (std::tolower((unsigned char)*text) != std::tolower((unsigned char)*prefix)) {
            return false;
        }
    }
    return true;
}

bool isTextToken(TokenKind kind) {
    return kind == TokenWord || kind == TokenQuoted || kind == TokenEquals;
}

// A lone '/' stays inside a word and only "/>" ends it: "a/b" is one word, "a/>" is the word "a"
// followed by an empty-element end.
bool endsWord(const char* p) {
    return *p == 0 || isBlank(*p) || *p == '<' || *p == '=' || *p == '>' || (*p == '/' && p[1] == '>');
}

// p points at '<', so reading p[1] stays in bounds: at worst it is the terminator.
Token tagStartToken(const char* p) {
    for (const ClearMarker& marker : clearMarkers) {
        if (startsWithIgnoringCase(p, marker.opener)) {
            return {TokenClearOpen, p, p + std::strlen(marker.opener), &marker};
        }
    }
    if (p[1] == '/') {
        return {TokenEndTagStart, p, p + 2, nullptr};
    }
    if (p[1] == '?') {
        return {TokenDeclarationStart, p, p + 2, nullptr};
    }
    return {TokenTagStart, p, p + 1, nullptr};
}

Token nextToken(const char* p) {
    while (isBlank(*p)) {
        ++p;
    }
    if (*p == 0) {
        return {TokenEnd, p, p, nullptr};
    }
    if (*p == '<') {
        return tagStartToken(p);
    }
    if (*p == '/' && p[1] == '>') {
        return {TokenEmptyElementEnd, p, p + 2, nullptr};
    }
    if (*p == '>') {
        return {TokenTagEnd, p, p + 1, nullptr};
    }
    if (*p == '=') {
        return {TokenEquals, p, p + 1, nullptr};
    }
    if (*p == '"' || *p == '\'') {
        const char* q = p + 1;
        // The scan stops at '<' so a stray quote cannot swallow tags: in x="a <b> the quote has no
        // partner before '<' and "a is read as a word.
        while (*q && *q != *p && *q != '<') {
            ++q;
        }
        if (*q == *p) {
            return {TokenQuoted, p, q + 1, nullptr};
        }
        // No partner before the next tag: the quote is just the start of a word.
    }
    const char* q = p + 1;
    while (!endsWord(q)) {
        ++q;
    }
    return {TokenWord, p, q, nullptr};
}

// Overwrites any earlier warning code with the error; callers return ContentFailed at once.
ContentEnd fail(Parser& parser, int code, const char* at) {
    parser.code = code;
    parser.errorAt = at;
    return ContentFailed;
}

// The unknown-entity message shows at most this many characters after the ampersand.
const int UNKNOWN_ENTITY_SHOWN = 11;

// Prints the name up to and including the first ';', at most 11 characters: for "&nbsp;" that is 5
// characters, shown as '&nbsp;'.
[[noreturn]] void exitOnUnknownEntity(const char* ampersand, const char* end) {
    int shown = 0;
    for (const char* p = ampersand + 1; p < end && shown < UNKNOWN_ENTITY_SHOWN; ++p) {
        ++shown;
        if (*p == ';') {
            break;
        }
    }
    std::printf("unknown escape character: '&%.*s'\n", shown, ampersand + 1);
    // Static destructors must not run against a live engine.
    std::fflush(stdout);
    std::_Exit(255);
}

// An entity needs its name plus the '&' and ';' before end: "&amp;" is 3 + 2 = 5 bytes, so text
// ending in "&amp" does not match. Names compare ignoring case, so "&LT;" gives '<'.
const Entity* entityAt(const char* ampersand, const char* end) {
    for (const Entity& entity : entities) {
        size_t length = std::strlen(entity.name);
        if ((size_t)(end - ampersand) < length + 2) {
            continue;
        }
        if (ampersand[length + 1] == ';' && startsWithIgnoringCase(ampersand + 1, entity.name)) {
            return &entity;
        }
    }
    return nullptr;
}

// Copies the text, replacing each known entity by its character and stepping past it: "a&lt;b"
// becomes "a<b". An unknown entity or a bare '&' ends the process.
bool decodeEntities(Parser& parser, const char* start, const char* end, std::string* out) {
    out->clear();
    out->reserve(end - start);
    for (const char* p = start; p < end;) {
        if (*p != '&') {
            out->push_back(*p++);
            continue;
        }
        const Entity* entity = entityAt(p, end);
        if (!entity) {
            (void)parser;
            exitOnUnknownEntity(p, end);
        }
        out->push_back(entity->character);
        p += std::strlen(entity->name) + 2;
    }
    return true;
}

// The text runs from the first token's start to the last token's end, so blanks inside are kept
// and leading and trailing blanks dropped. The order entry and the text are added together so
// order's indices into texts stay in step.
bool addText(Parser& parser, XmlElement* element, const char* start, const char* end, bool decode) {
    std::string text;
    if (decode) {
        if (!decodeEntities(parser, start, end, &text)) {
            return false;
        }
    } else {
        text.assign(start, end);
    }
    element->order.push_back({XmlContentText, (int)element->texts.size()});
    element->texts.push_back(std::move(text));
    return true;
}

// The closer is searched from the end of the opener onward; without one the section fails with
// XmlUnmatchedEndTag at the opener.
bool parseClearSection(Parser& parser, XmlElement* element, const Token& opener) {
    const char* closer = std::strstr(opener.end, opener.marker->closer);
    if (!closer) {
        fail(parser, XmlUnmatchedEndTag, opener.start);
        return false;
    }
    element->order.push_back({XmlContentClear, (int)element->clearSections.size()});
    element->clearSections.push_back({opener.marker->kind, std::string(opener.end, closer)});
    parser.position = closer + std::strlen(opener.marker->closer);
    return true;
}

// An end tag must be "</", a name word and '>'; anything else is XmlMissingEndTagName. The name is
// kept in the parser so enclosing levels can compare it after this level returns.
bool readEndTag(Parser& parser, const Token& opener) {
    Token name = nextToken(opener.end);
    if (name.kind != TokenWord) {
        fail(parser, XmlMissingEndTagName, name.start);
        return false;
    }
    Token close = nextToken(name.end);
    if (close.kind != TokenTagEnd) {
        fail(parser, XmlMissingEndTagName, close.start);
        return false;
    }
    parser.endTagStart = opener.start;
    parser.endTagName = name.start;
    parser.endTagLength = name.end - name.start;
    parser.position = close.end;
    return true;
}

// Declarations are never closed by an end tag; other names compare by length first, then ignoring
// case.
bool endTagCloses(const Parser& parser, const XmlElement* element) {
    if (element->isDeclaration || element->name.size() != parser.endTagLength) {
        return false;
    }
    return strncasecmp(element->name.c_str(), parser.endTagName, parser.endTagLength) == 0;
}

// The pending end tag did not close this element: it is left open implicitly and the tag goes
// to the enclosing element. Declarations have no end tag, so passing one is no warning.
ContentEnd passEndTagUp(Parser& parser, const XmlElement* element, int depth) {
    // Depth 0 is the document root: an end tag that reaches it matched no open element, so parsing
    // fails there.
    if (depth == 0) {
        return fail(parser, XmlUnmatchedEndTag, parser.endTagStart);
    }
    // Only the first warning is recorded, and never over an error.
    if (!element->isDeclaration && parser.code == XmlNoError) {
        parser.code = XmlWarningUnmatchedEndTag;
    }
    return ContentPassedUp;
}

// An attribute without '=' is kept with hasValue false, and the token after it is read again by
// the caller's loop. A value may be a bare word or quoted; quotes are stripped and entities
// decoded either way. A quoted value sets lastWord to TagWordNone, since its last character is a
// quote, not a '?' to drop.
bool parseAttribute(Parser& parser, XmlElement* element, const Token& nameToken, TagWord* lastWord,
                    const char** lastWordEnd) {
    XmlAttribute attribute;
    attribute.name.assign(nameToken.start, nameToken.end);
    *lastWord = TagWordAttributeName;
    *lastWordEnd = nameToken.end;
    parser.position = nameToken.end;

    Token equals = nextToken(nameToken.end);
    if (equals.kind != TokenEquals) {
        element->attributes.push_back(std::move(attribute));
        return true;
    }
    Token value = nextToken(equals.end);
    if (value.kind != TokenWord && value.kind != TokenQuoted) {
        fail(parser, XmlUnexpectedToken, value.start);
        return false;
    }
    const char* from = value.start;
    const char* to = value.end;
    if (value.kind == TokenQuoted) {
        ++from;
        --to;
    }
    if (!decodeEntities(parser, from, to, &attribute.value)) {
        return false;
    }
    attribute.hasValue = true;
    element->attributes.push_back(std::move(attribute));
    *lastWord = value.kind == TokenWord ? TagWordAttributeValue : TagWordNone;
    *lastWordEnd = value.end;
    parser.position = value.end;
    return true;
}

// "<?xml version=1.0?>": the "?" belongs to the closing marker, not to the last word.
void dropDeclarationQuestionMark(XmlElement* element, TagWord lastWord) {
    // For "<?xml version="1.0"?>" the "?" after the quoted value is read as an attribute named "?"
    // with no value, so lastWord is TagWordAttributeName; popping leaves an empty name and the
    // attribute is removed. With version=1.0? the value becomes "1.0", and "<?xml?>" leaves the
    // name "xml".
    if (lastWord == TagWordName && element->name.size() > 1) {
        element->name.pop_back();
        return;
    }
    if (element->attributes.empty()) {
        return;
    }
    XmlAttribute& attribute = element->attributes.back();
    if (lastWord == TagWordAttributeValue && !attribute.value.empty()) {
        attribute.value.pop_back();
        return;
    }
    if (lastWord != TagWordAttributeName) {
        return;
    }
    attribute.name.pop_back();
    if (attribute.name.empty()) {
        element->attributes.pop_back();
    }
}

ContentEnd parseContent(Parser& parser, XmlElement* element, int depth);

ContentEnd parseElement(Parser& parser, XmlElement* parent, const Token& opener, int depth) {
    // Checked before anything is allocated; the limit bounds the recursion between parseElement
    // and parseContent.
    if (depth > XML_MAX_DEPTH) {
        return fail(parser, XmlNestedTooDeeply, opener.start);
    }
    Token name = nextToken(opener.end);
    if (name.kind != TokenWord) {
        return fail(parser, XmlMissingStartTagName, name.start);
    }
    XmlElement* element = new XmlElement;
    element->name.assign(name.start, name.end);
    element->isDeclaration = opener.kind == TokenDeclarationStart;
    element->parent = parent;
    // The element is linked into its parent before its attributes are read, so on any failure
    // below it is freed along with the document root.
    parent->order.push_back({XmlContentElement, (int)parent->children.size()});
    parent->children.push_back(element);
    parser.position = name.end;

    TagWord lastWord = TagWordName;
    const char* lastWordEnd = name.end;
    for (;;) {
        Token token = nextToken(parser.position);
        switch (token.kind) {
        // Text ending inside a tag keeps the element with the attributes read so far and is not an
        // error.
        case TokenEnd:
            return ContentEndOfText;
        case TokenEmptyElementEnd:
            parser.position = token.end;
            return ContentClosed;
        case TokenTagEnd:
            // Only a '?' directly before '>' that is also the end of the last word read is
            // dropped.
            if (element->isDeclaration && lastWordEnd == token.start && token.start[-1] == '?') {
                dropDeclarationQuestionMark(element, lastWord);
            }
            parser.position = token.end;
            // A declaration's content is parsed like any element's, and since no end tag closes a
            // declaration, everything after it nests inside it.
            return parseContent(parser, element, depth);
        case TokenWord:
            if (!parseAttribute(parser, element, token, &lastWord, &lastWordEnd)) {
                return ContentFailed;
            }
            break;
        default:
            return fail(parser, XmlUnexpectedToken, token.start);
        }
    }
}

// Reads the element's content up to its own end tag (ContentClosed), the end of the text, an
// end tag meant for an enclosing element (ContentPassedUp) or an error.
ContentEnd parseContent(Parser& parser, XmlElement* element, int depth) {
    for (;;) {
        Token token = nextToken(parser.position);
        // Consecutive words, quoted strings and '=' signs are joined into one text.
        if (isTextToken(token.kind)) {
            const char* textStart = token.start;
            const char* textEnd = token.end;
            while (isTextToken(token.kind)) {
                textEnd = token.end;
                token = nextToken(token.end);
            }
            if (token.kind == TokenEnd) {
                return ContentEndOfText; // text not followed by a tag is dropped
            }
            // Text directly followed by '>' or "/>" stands outside any tag, so it is an error.
            if (token.kind == TokenTagEnd || token.kind == TokenEmptyElementEnd) {
                return fail(parser, XmlUnexpectedToken, token.start);
            }
            // Entities are decoded only in text that ends the element.
            if (!addText(parser, element, textStart, textEnd, token.kind == TokenEndTagStart)) {
                return ContentFailed;
            }
        }
        // The position moves past the token before the switch; the handlers read on from here, and
        // readEndTag moves it again past the end tag's '>'.
        parser.position = token.end;

        switch (token.kind) {
        case TokenEnd:
            return ContentEndOfText;
        case TokenClearOpen:
            if (!parseClearSection(parser, element, token)) {
                return ContentFailed;
            }
            break;
        case TokenTagStart:
        case TokenDeclarationStart: {
            // A child that ran into the end of the text returns ContentEndOfText, which leaves it
            // and every enclosing element open without an error.
            ContentEnd end = parseElement(parser, element, token, depth + 1);
            if (end == ContentClosed) {
                break;
            }
            if (end != ContentPassedUp) {
                return end;
            }
            // The child passed up an end tag that may close this element: in <a><b></a>, b is left
            // open implicitly and a is closed.
            if (endTagCloses(parser, element)) {
                return ContentClosed;
            }
            return passEndTagUp(parser, element, depth);
        }
        case TokenEndTagStart:
            if (!readEndTag(parser, token)) {
                return ContentFailed;
            }
            if (endTagCloses(parser, element)) {
                return ContentClosed;
            }
            return passEndTagUp(parser, element, depth);
        default:
            return fail(parser, XmlUnexpectedToken, token.start);
        }
    }
}

void computeErrorPosition(const char* text, const char* errorAt, XmlParseResult* result) {
    result->line = 1;
    result->column = 1;
    for (const char* p = text; p < errorAt; ++p) {
        if (*p == '\n') {
            ++result->line;
            result->column = 1;
        } else {
            ++result->column;
        }
    }
}

} // namespace

// Line and column are computed only on failure; on success the code may still be the
// unmatched-end-tag warning, with the tree returned.
XmlElement* parseXmlDocument(const char* text, XmlParseResult* result) {
    XmlElement* root = new XmlElement;
    Parser parser;
    parser.position = text;
    ContentEnd end = parseContent(parser, root, 0);
    result->code = parser.code;
    result->line = 0;
    result->column = 0;
    if (end != ContentFailed) {
        return root;
    }
    computeErrorPosition(text, parser.errorAt, result);
    releaseXmlElement(root);
    return nullptr;
}

// Each handle and each parent's child list owns one reference. When the last one goes, the
// children are released in turn; any child held elsewhere survives and only loses its parent link.
void releaseXmlElement(XmlElement* element) {
    if (--element->referenceCount > 0) {
        return;
    }
    // A child someone still holds lives on as a detached tree of its own.
    for (XmlElement* child : element->children) {
        child->parent = nullptr;
        releaseXmlElement(child);
    }
    delete element;
}
