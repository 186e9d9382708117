#pragma once
// The event trace: one JSON object a line, each with the frame number and the event name.
// Off unless a trace file is open, and then cheap: a line is built only when tracing.
//
//     TraceLine("effect").field("name", name);   // written when the temporary dies
#include <string>

bool openTrace(const std::string& path);
bool traceEnabled();
void closeTrace();

class TraceLine {
public:
    explicit TraceLine(const char* event);
    ~TraceLine();
    TraceLine(const TraceLine&) = delete;
    TraceLine& operator=(const TraceLine&) = delete;

    TraceLine& field(const char* name, const std::string& value);
    TraceLine& field(const char* name, const char* value);
    TraceLine& field(const char* name, int value);
    TraceLine& field(const char* name, long value);
    TraceLine& field(const char* name, unsigned value);
    TraceLine& field(const char* name, double value);
    TraceLine& field(const char* name, bool value);

private:
    void key(const char* name);
    bool active;
    std::string text;
};

std::string jsonQuoted(const std::string& text);
