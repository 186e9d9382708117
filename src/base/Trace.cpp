/*
 * Keeps one trace file for the whole process and builds each JSON line in a TraceLine. The
 * constructor starts the object with the frame number and the event, each field call appends a key
 * and a value, and the destructor closes the object, writes it and flushes it. A TraceLine made
 * while no file is open stays inactive, and every call on it does nothing.
 */
#include "base/Trace.h"

#include "base/Automation.h"

#include <cstdio>

static FILE* traceFile = nullptr;

bool openTrace(const std::string& path) {
    // Opening closes the previous file first, so at most one is open; the new file is truncated.
    closeTrace();
    traceFile = std::fopen(path.c_str(), "w");
    return traceFile != nullptr;
}

bool traceEnabled() {
    return traceFile != nullptr;
}

void closeTrace() {
    if (!traceFile)
        return;
    std::fclose(traceFile);
    traceFile = nullptr;
}

std::string jsonQuoted(const std::string& text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (c < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                out += escaped;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    return out + "\"";
}

TraceLine::TraceLine(const char* event) : active(traceFile != nullptr) {
    if (!active)
        return;
    text = "{\"frame\":" + std::to_string(automation.frameNumber) + ",\"event\":" + jsonQuoted(event);
}

TraceLine::~TraceLine() {
    // The file is checked again because the trace may have been closed after this line was
    // started; without the check the line would be written to a closed file.
    if (!active || !traceFile)
        return;
    text += "}\n";
    std::fputs(text.c_str(), traceFile);
    // Tests read the trace while the game runs and after it was killed: never leave it buffered.
    std::fflush(traceFile);
}

void TraceLine::key(const char* name) {
    text += ",\"" + std::string(name) + "\":";
}

TraceLine& TraceLine::field(const char* name, const std::string& value) {
    if (active) {
        key(name);
        text += jsonQuoted(value);
    }
    return *this;
}

TraceLine& TraceLine::field(const char* name, const char* value) {
    return field(name, std::string(value ? value : ""));
}

TraceLine& TraceLine::field(const char* name, int value) {
    return field(name, static_cast<long>(value));
}

TraceLine& TraceLine::field(const char* name, unsigned value) {
    return field(name, static_cast<long>(value));
}

TraceLine& TraceLine::field(const char* name, long value) {
    if (active) {
        key(name);
        text += std::to_string(value);
    }
    return *this;
}

TraceLine& TraceLine::field(const char* name, double value) {
    if (active) {
        key(name);
        char number[32];
        // Up to 15 significant digits, so 0.1 is written as 0.1.
        std::snprintf(number, sizeof number, "%.15g", value);
        text += number;
    }
    return *this;
}

TraceLine& TraceLine::field(const char* name, bool value) {
    if (active) {
        key(name);
        text += value ? "true" : "false";
    }
    return *this;
}
