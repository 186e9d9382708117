// The input recorder: each event the event processor passes on becomes one line of the replay
// format, in the frame it arrived; replaying the file gives the listeners the same calls, frame
// by frame, as the recorded run gave them.
#include "app/InputRecorder.h"
#include "app/InputReplay.h"
#include "base/Automation.h"
#include "platform/EventProcessor.h"
#include "platform/KeyCodes.h"

#include "support/ListenerCalls.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

const int LEFT = MouseEvent::BUTTON0_MASK;
const int RIGHT = MouseEvent::BUTTON1_MASK;
const int MIDDLE = MouseEvent::BUTTON2_MASK;
// Motion reaches the listeners in window widths: a window of this size keeps pixels and relative
// values apart.
const int WIDTH = 800;
const int HEIGHT = 600;

// Every listener call as one line with the frame it came in, motion with its relative values.
class CallLog : public ListenerCalls {
public:
    std::vector<std::string> calls;

private:
    void add(const std::string& line) {
        calls.push_back(std::to_string(automation.frameNumber) + " " + line);
    }
    void key(const char* what, KeyEvent* event) override {
        add(std::string(what) + " " + keyName(KeyCode(event->getKey())));
    }
    void button(const char* what, MouseEvent* event) override {
        add(std::string(what) + " " + std::to_string(event->getButtonID()));
    }
    void motion(const char* what, MouseEvent* event) override {
        std::ostringstream line;
        line << what << " " << event->getRelX() << "," << event->getRelY();
        add(line.str());
    }
};

class FocusCount {
public:
    static int losses;
    static void lost() { ++losses; }
};
int FocusCount::losses = 0;

class InputRecorderTest : public testing::Test {
protected:
    void SetUp() override {
        char name[] = "/tmp/tholm_record_XXXXXX";
        const int file = mkstemp(name);
        ASSERT_GE(file, 0);
        close(file);
        path = name;
        automation.frameNumber = 0;
        FocusCount::losses = 0;
    }
    void TearDown() override {
        std::remove(path.c_str());
        automation.frameNumber = 0;
    }

    static void listen(EventProcessor* processor, CallLog* log) {
        processor->addKeyListener(log);
        processor->addMouseListener(log);
        processor->addMouseMotionListener(log);
        processor->nominalWidth = WIDTH;
        processor->nominalHeight = HEIGHT;
        processor->onFocusLost = FocusCount::lost;
        processor->startProcessingEvents(true);
    }

    // The recorded lines, without the header comment.
    std::vector<std::string> recordedLines() const {
        std::ifstream in(path);
        std::vector<std::string> lines;
        std::string line;
        while (std::getline(in, line)) {
            if (!line.empty() && line[0] != '#')
                lines.push_back(line);
        }
        return lines;
    }

    std::string path;
};

struct RecordedEvent {
    const char* what;
    void (*deliver)(EventProcessor& processor);
    const char* line; // as written in frame 7
};

const RecordedEvent kRecordedEvents[] = {
    {"key press", [](EventProcessor& p) { p.keyDown(KC_SPACE); }, "7 down SPACE"},
    {"key release", [](EventProcessor& p) { p.keyUp(KC_ESCAPE); }, "7 up ESCAPE"},
    {"left press", [](EventProcessor& p) { p.buttonDown(LEFT); }, "7 press left"},
    {"right release", [](EventProcessor& p) { p.buttonUp(RIGHT); }, "7 release right"},
    {"middle press", [](EventProcessor& p) { p.buttonDown(MIDDLE); }, "7 press middle"},
    {"motion in pixels", [](EventProcessor& p) { p.motion(-12, 30); }, "7 move -12 30"},
    {"focus lost", [](EventProcessor& p) { p.focusLost(); }, "7 unfocus"},
};

TEST_F(InputRecorderTest, EachEventIsOneReplayLineInItsFrame) {
    for (const RecordedEvent& recorded : kRecordedEvents) {
        SCOPED_TRACE(recorded.what);
        InputRecorder recorder;
        ASSERT_TRUE(recorder.open(path));
        EventProcessor processor;
        CallLog log;
        listen(&processor, &log);
        processor.observer = &recorder;
        automation.frameNumber = 7;
        recorded.deliver(processor);
        recorder.close();
        EXPECT_EQ(recordedLines(), std::vector<std::string>{recorded.line});
    }
}

// What the listeners never see is no input of the game's: a replay must not deliver it either.
TEST_F(InputRecorderTest, EventsTheProcessorDropsAreNotRecorded) {
    InputRecorder recorder;
    ASSERT_TRUE(recorder.open(path));
    EventProcessor processor;
    CallLog log;
    processor.addKeyListener(&log);
    processor.observer = &recorder;
    automation.frameNumber = 1;
    processor.keyDown(KC_K); // before the game listens
    processor.startProcessingEvents(true);
    processor.keyDown(KC_UNASSIGNED);
    processor.motion(0, 0);
    processor.buttonDown(0);
    processor.keyDown(KC_P);
    recorder.close();
    EXPECT_EQ(recordedLines(), std::vector<std::string>{"1 down P"});
}

TEST_F(InputRecorderTest, AFileThatCannotBeWrittenIsReported) {
    InputRecorder recorder;
    EXPECT_FALSE(recorder.open("/tmp"));
    EXPECT_FALSE(recorder.open("/nonexistent-folder/record.txt"));
}

// A run with keys held over frames, a drag, a click inside one frame, motion and a focus loss:
// replaying its recording calls the listeners exactly as the run did. Recording `key` for a
// press would press the key twice; recording relative motion would move it 800 times less.
TEST_F(InputRecorderTest, ReplayingTheRecordingGivesTheSameCallsFrameByFrame) {
    const long lastFrame = 6;
    CallLog recordedLog;
    {
        InputRecorder recorder;
        ASSERT_TRUE(recorder.open(path));
        EventProcessor processor;
        listen(&processor, &recordedLog);
        processor.observer = &recorder;
        automation.frameNumber = 1;
        processor.keyDown(KC_W);
        processor.motion(40, -3);
        automation.frameNumber = 2;
        processor.buttonDown(LEFT);
        processor.motion(-7, 15);
        automation.frameNumber = 3;
        processor.keyDown(KC_SPACE);
        processor.keyUp(KC_SPACE);
        processor.buttonUp(LEFT);
        processor.buttonDown(RIGHT);
        processor.buttonUp(RIGHT);
        automation.frameNumber = 5;
        processor.focusLost();
        processor.keyUp(KC_W);
        processor.keyDown(KC_P);
        recorder.close();
    }
    EXPECT_EQ(FocusCount::losses, 1);

    InputReplay replay;
    std::string error;
    ASSERT_TRUE(replay.load(path, &error)) << error;
    EventProcessor processor;
    CallLog replayedLog;
    listen(&processor, &replayedLog);
    for (automation.frameNumber = 1; automation.frameNumber <= lastFrame; ++automation.frameNumber)
        replay.deliverBefore(automation.frameNumber, &processor);

    EXPECT_EQ(FocusCount::losses, 2);
    ASSERT_EQ(recordedLog.calls.size(), 16u);
    EXPECT_EQ(replayedLog.calls, recordedLog.calls);
}

// The recorder writes through InputReplay's own formatting, which must read back as it was.
TEST(InputReplayFormat, EveryKindOfEventReadsBackAsItWasWritten) {
    InputReplay::Event events[] = {
        {3, InputReplay::KEY, KC_RETURN, 0, 0, 0, ""},  {4, InputReplay::DOWN, KC_LEFT, 0, 0, 0, ""},
        {4, InputReplay::UP, KC_M, 0, 0, 0, ""},        {5, InputReplay::PRESS, 0, LEFT, 0, 0, ""},
        {5, InputReplay::RELEASE, 0, MIDDLE, 0, 0, ""}, {6, InputReplay::CLICK, 0, RIGHT, 0, 0, ""},
        {7, InputReplay::MOVE, 0, 0, -5, 9, ""},        {8, InputReplay::UNFOCUS, 0, 0, 0, 0, ""},
        {9, InputReplay::SHOT, 0, 0, 0, 0, "shot.png"},
    };
    char name[] = "/tmp/tholm_format_XXXXXX";
    const int file = mkstemp(name);
    ASSERT_GE(file, 0);
    close(file);
    {
        std::ofstream out(name);
        for (const InputReplay::Event& event : events)
            out << InputReplay::formatLine(event) << "\n";
    }
    InputReplay replay;
    std::string error;
    const bool loaded = replay.load(name, &error);
    std::remove(name);
    ASSERT_TRUE(loaded) << error;
    ASSERT_EQ(replay.events.size(), std::size(events));
    for (size_t i = 0; i < replay.events.size(); ++i) {
        SCOPED_TRACE(InputReplay::formatLine(events[i]));
        const InputReplay::Event& read = replay.events[i];
        EXPECT_EQ(read.frame, events[i].frame);
        EXPECT_EQ(read.kind, events[i].kind);
        EXPECT_EQ(read.key, events[i].key);
        EXPECT_EQ(read.button, events[i].button);
        EXPECT_EQ(read.dx, events[i].dx);
        EXPECT_EQ(read.dy, events[i].dy);
        EXPECT_EQ(read.file, events[i].file);
    }
}

} // namespace
