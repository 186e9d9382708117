// Feeds arbitrary bytes through the story-file path: encoding detection, conversion, parsing,
// then the queries the dialog code makes, and checks what must hold for any input.
//
// The reader is built exactly as the game ships it, so an unknown entity ends the process from
// inside the parser. Input that could reach one (an ampersand in the text the parser is given) is
// first read by a child process kept for the purpose: there the only end allowed is the reader's,
// status 255 after its one-line message, and a new child takes over for the next input. Input the
// child read to its end is then read here too, where the fuzzer sees its coverage and the leak
// checker its memory.
#include "platform/TextEncoding.h"
#include "story/XmlNode.h"

#include <sanitizer/common_interface_defs.h>

#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const int UNKNOWN_ENTITY_STATUS = 255;
const char* const UNKNOWN_ENTITY_OPENING = "unknown escape character: '&";
const char* const UNKNOWN_ENTITY_CLOSING = "'\n";
const size_t UNKNOWN_ENTITY_MOST_SHOWN = 11;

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
    require(result.code != XmlUnknownEntity); // the shipped reader ends the process instead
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

void readStory(const std::string& bytes) {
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
}

// The text the parser is given: UTF-16 converted, up to the first zero byte.
std::string parsedText(const std::string& bytes) {
    const unsigned char* raw = (const unsigned char*)bytes.data();
    const Utf16Order order = detectUtf16(raw, bytes.size());
    const std::string text = order == Utf16Order::None ? bytes : utf16ToUtf8(raw, bytes.size(), order);
    return std::string(text.c_str());
}

// "unknown escape character: '&" + what follows an ampersand of the text + "'\n", no more shown
// than the message allows.
bool isUnknownEntityMessage(const std::string& message, const std::string& bytes) {
    const size_t opening = std::strlen(UNKNOWN_ENTITY_OPENING);
    const size_t closing = std::strlen(UNKNOWN_ENTITY_CLOSING);
    if (message.size() < opening + closing || message.compare(0, opening, UNKNOWN_ENTITY_OPENING) != 0 ||
        message.compare(message.size() - closing, closing, UNKNOWN_ENTITY_CLOSING) != 0) {
        return false;
    }
    const std::string shown = message.substr(opening, message.size() - opening - closing);
    return shown.size() <= UNKNOWN_ENTITY_MOST_SHOWN &&
           parsedText(bytes).find("&" + shown) != std::string::npos;
}

// The fuzzer's timeout alarm interrupts blocking calls: an interrupted call is made again.
ssize_t readRetrying(int descriptor, void* data, size_t size) {
    ssize_t count;
    do {
        count = read(descriptor, data, size);
    } while (count < 0 && errno == EINTR);
    return count;
}

bool readExactly(int descriptor, void* data, size_t size) {
    char* at = (char*)data;
    while (size > 0) {
        const ssize_t count = readRetrying(descriptor, at, size);
        if (count <= 0) {
            return false;
        }
        at += count;
        size -= (size_t)count;
    }
    return true;
}

bool writeAll(int descriptor, const void* data, size_t size) {
    const char* at = (const char*)data;
    while (size > 0) {
        const ssize_t count = write(descriptor, at, size);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            return false;
        }
        at += count;
        size -= (size_t)count;
    }
    return true;
}

// What is waiting in a pipe; everything the writer wrote once it has closed its end.
std::string readWaiting(int descriptor) {
    std::string text;
    char buffer[512];
    ssize_t count;
    while ((count = read(descriptor, buffer, sizeof buffer)) > 0) {
        text.append(buffer, (size_t)count);
    }
    return text;
}

// The child that reads stories, and the pipes to it.
struct ReaderChild {
    pid_t pid = -1;
    int stories = -1; // each story as its size, then its bytes
    int done = -1;    // a byte back for each story read to its end
    int printed = -1; // the child's standard output, not waited on
};

ReaderChild reader;

[[noreturn]] void readStoriesInChild(int stories, int done) {
    // A fault is reported by the sanitizers on standard error and seen by the parent as this
    // child's end. The fuzzer's own crash handling would save the input it was running when this
    // child was made, not the one that failed.
    __sanitizer_set_death_callback(nullptr);
    std::signal(SIGILL, SIG_DFL);
    std::signal(SIGABRT, SIG_DFL);
    std::signal(SIGFPE, SIG_DFL);
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    uint64_t size = 0;
    std::string bytes;
    while (readExactly(stories, &size, sizeof size)) {
        bytes.resize(size);
        if (!readExactly(stories, &bytes[0], size)) {
            break;
        }
        readStory(bytes);
        std::fflush(stdout);
        const char readToItsEnd = 1;
        if (!writeAll(done, &readToItsEnd, 1)) {
            break;
        }
    }
    _exit(0);
}

void startReaderChild() {
    // A child that ended leaves its pipe: writing there must fail, not end the fuzzer.
    std::signal(SIGPIPE, SIG_IGN);
    int stories[2], done[2], printed[2];
    require(pipe(stories) == 0 && pipe(done) == 0 && pipe(printed) == 0);
    std::fflush(stdout);
    const pid_t pid = fork();
    require(pid >= 0);
    if (pid == 0) {
        close(stories[1]);
        close(done[0]);
        close(printed[0]);
        dup2(printed[1], STDOUT_FILENO);
        close(printed[1]);
        readStoriesInChild(stories[0], done[1]);
    }
    close(stories[0]);
    close(done[1]);
    close(printed[1]);
    require(fcntl(printed[0], F_SETFL, O_NONBLOCK) == 0);
    reader.pid = pid;
    reader.stories = stories[1];
    reader.done = done[0];
    reader.printed = printed[0];
}

// The child has ended: returns its status and what it printed.
int endReaderChild(std::string* printed) {
    int status = 0;
    pid_t ended;
    do {
        ended = waitpid(reader.pid, &status, 0);
    } while (ended < 0 && errno == EINTR);
    require(ended == reader.pid);
    *printed = readWaiting(reader.printed);
    close(reader.stories);
    close(reader.done);
    close(reader.printed);
    reader = ReaderChild();
    return status;
}

// True when the reader read the story to its end, false when it ended the process as it must on
// an unknown entity. Anything else is a fault.
bool readsToItsEnd(const std::string& bytes) {
    if (reader.pid < 0) {
        startReaderChild();
    }
    const uint64_t size = bytes.size();
    require(writeAll(reader.stories, &size, sizeof size) &&
            writeAll(reader.stories, bytes.data(), bytes.size()));
    char readToItsEnd = 0;
    if (readRetrying(reader.done, &readToItsEnd, 1) == 1) {
        const std::string printed = readWaiting(reader.printed);
        if (printed.empty()) {
            return true;
        }
        std::fprintf(stderr, "the reader printed without ending the process:\n%s\n", printed.c_str());
        __builtin_trap();
    }
    std::string printed;
    const int status = endReaderChild(&printed);
    if (WIFEXITED(status) && WEXITSTATUS(status) == UNKNOWN_ENTITY_STATUS &&
        isUnknownEntityMessage(printed, bytes)) {
        return false;
    }
    std::fprintf(stderr, "the reader's child process ended with status 0x%x after printing:\n%s\n", status,
                 printed.c_str());
    __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string bytes((const char*)data, size);
    if (parsedText(bytes).find('&') != std::string::npos && !readsToItsEnd(bytes)) {
        return 0;
    }
    readStory(bytes);
    return 0;
}
