// The input recorder: each action the controls are given becomes one line of the replay format,
// in the frame it came; replaying the file gives the game the same commands, steering and held
// controls, frame by frame, as the recorded run gave it.
#include "replay/InputRecorder.h"
#include "base/Automation.h"
#include "flow/ScreenFlow.h"
#include "input/Controls.h"
#include "input/Keyboard.h"
#include "input/Mouse.h"
#include "platform/EventProcessor.h"
#include "platform/KeyCodes.h"
#include "replay/InputReplay.h"
#include "session/AppState.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

const RecordedSettings noSettings;
const int LEFT = MouseEvent::BUTTON0_MASK;
const int RIGHT = MouseEvent::BUTTON1_MASK;
// Pointer travel reaches the game in window widths: a window of this size keeps pixels and
// relative values apart.
const int WIDTH = 800;
const int HEIGHT = 600;

// The game's side: every command, steer and focus loss as one line with the frame it came in,
// and, once a frame, which held actions count.
class GameLog : public ActionHandler {
public:
    void command(Action action) override { add(std::string("do ") + actionName(action)); }
    void steer(float relX, float relY) override {
        std::ostringstream line;
        line << "steer " << relX << "," << relY;
        add(line.str());
    }
    bool steeringActive() const override { return true; }
    void focusLost() override { add("focus lost"); }

    void endFrame(const Controls& controls) {
        std::string held = "held";
        for (int action = 0; action < HELD_ACTION_COUNT; ++action) {
            if (controls.held(static_cast<Action>(action)))
                held += std::string(" ") + actionName(static_cast<Action>(action));
        }
        add(held);
    }

    std::vector<std::string> calls;

private:
    void add(const std::string& line) {
        calls.push_back(std::to_string(automation.frameNumber) + " " + line);
    }
};

// The devices and the controls as set-up wires them, the window's loss of focus included.
class Hands {
public:
    explicit Hands(GameLog* log) : controls(game, log), keyboard(&controls), mouse(&controls) {
        processor.addKeyListener(&keyboard);
        processor.addMouseListener(&mouse);
        processor.addMouseMotionListener(&mouse);
        processor.onFocusLost = [] { focused->focusLost(); };
        focused = &controls;
        processor.startProcessingEvents(true);
    }
    ~Hands() { focused = nullptr; }

    static Controls* focused;
    EventProcessor processor;
    Controls controls;
    Keyboard keyboard;
    Mouse mouse;
};
Controls* Hands::focused = nullptr;

// Closes the recording; false, with the reason in the test's output, when a write failed.
bool closed(InputRecorder& recorder) {
    std::string failure;
    const bool whole = recorder.close(&failure);
    EXPECT_EQ(failure, "");
    return whole;
}

class InputRecorderTest : public testing::Test {
protected:
    void SetUp() override {
        char name[] = "/tmp/tholm_record_XXXXXX";
        const int file = mkstemp(name);
        ASSERT_GE(file, 0);
        close(file);
        path = name;
        automation.frameNumber = 0;
        saved = game;
        // Flight keys count only in flight.
        showScreen(SCREEN_FLIGHT);
    }
    void TearDown() override {
        std::remove(path.c_str());
        automation.frameNumber = 0;
        game = saved;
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
    AppState saved;
};

struct RecordedAction {
    const char* what;
    void (*deliver)(Hands& hands);
    const char* line; // as written in frame 7
};

const RecordedAction kRecordedActions[] = {
    {"key press", [](Hands& h) { h.processor.keyDown(KC_SPACE); }, "7 hold lasers key"},
    {"key release", [](Hands& h) { h.processor.keyUp(KC_UP); }, "7 drop noseDown key"},
    {"key click", [](Hands& h) { h.processor.keyDown(KC_ESCAPE); }, "7 do back"},
    {"button press", [](Hands& h) { h.processor.buttonDown(LEFT); }, "7 hold lasers button"},
    {"button release", [](Hands& h) { h.processor.buttonUp(RIGHT); }, "7 drop missiles button"},
    {"motion in pixels", [](Hands& h) { h.processor.motion(-12, 30); }, "7 move -12 30"},
    {"focus lost", [](Hands& h) { h.processor.focusLost(); }, "7 unfocus"},
    {"window resized", [](Hands& h) { h.controls.setWindowSize(WIDTH, HEIGHT); }, "7 window 800 600"},
    {"the autopilot's hands", [](Hands& h) { h.controls.hold(ACTION_ROLL_RIGHT, HOLD_KEY); },
     "7 hold rollRight key"},
    {"the quit command", [](Hands& h) { h.controls.command(ACTION_QUIT); }, "7 do quit"},
};

TEST_F(InputRecorderTest, EachActionIsOneReplayLineInItsFrame) {
    for (const RecordedAction& recorded : kRecordedActions) {
        SCOPED_TRACE(recorded.what);
        InputRecorder recorder;
        ASSERT_TRUE(recorder.open(path, noSettings));
        GameLog log;
        Hands hands(&log);
        hands.controls.observer = &recorder;
        automation.frameNumber = 7;
        recorded.deliver(hands);
        EXPECT_TRUE(closed(recorder));
        EXPECT_EQ(recordedLines(), std::vector<std::string>{recorded.line});
    }
}

// What gives the controls nothing to do is no input of the game's: a replay must not deliver it.
TEST_F(InputRecorderTest, InputThatAsksForNothingIsNotRecorded) {
    InputRecorder recorder;
    ASSERT_TRUE(recorder.open(path, noSettings));
    GameLog log;
    Hands hands(&log);
    hands.controls.observer = &recorder;
    automation.frameNumber = 1;
    hands.processor.startProcessingEvents(false);
    hands.processor.keyDown(KC_K); // before the game listens
    hands.processor.startProcessingEvents(true);
    hands.processor.keyDown(KC_UNASSIGNED);
    hands.processor.keyDown(KC_Q); // bound to nothing
    hands.processor.motion(0, 0);
    hands.processor.buttonDown(0);
    hands.processor.buttonUp(MouseEvent::BUTTON2_MASK); // fires nothing in flight
    hands.controls.setWindowSize(1, 1);                 // the size it had
    hands.controls.hold(ACTION_PAUSE, HOLD_KEY);
    hands.controls.command(ACTION_THRUST);
    hands.processor.keyDown(KC_P);
    EXPECT_TRUE(closed(recorder));
    EXPECT_EQ(recordedLines(), std::vector<std::string>{"1 do pause"});
}

TEST_F(InputRecorderTest, AFileThatCannotBeWrittenIsReported) {
    InputRecorder recorder;
    EXPECT_FALSE(recorder.open("/tmp", noSettings));
    EXPECT_FALSE(recorder.open("/nonexistent-folder/record.txt", noSettings));
}

// A replay repeats its run only under the same settings: they head the recording, and the size
// pointer travel is measured against comes before any input.
TEST_F(InputRecorderTest, TheSettingsAndTheWindowHeadTheRecordingAndReadBack) {
    RecordedSettings settings;
    settings.fixedFrameTime = "0.02";
    settings.mission = "3";
    settings.seed = "4294967295";
    {
        InputRecorder recorder;
        ASSERT_TRUE(recorder.open(path, settings));
        recorder.startWindow(WIDTH, HEIGHT);
        EXPECT_TRUE(closed(recorder));
    }
    EXPECT_EQ(recordedLines(), std::vector<std::string>{"1 window 800 600"});
    std::ifstream file(path);
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("\n# THOLM_SEED=4294967295\n"), std::string::npos) << text;

    InputReplay replay;
    std::string error;
    ASSERT_TRUE(replay.load(path, &error)) << error;
    EXPECT_TRUE(replay.recordedKnown);
    EXPECT_EQ(replay.recorded.fixedFrameTime, "0.02");
    EXPECT_EQ(replay.recorded.frameTime, "");
    EXPECT_EQ(replay.recorded.mission, "3");
    EXPECT_EQ(replay.recorded.seed, "4294967295");
    ASSERT_EQ(replay.events.size(), 1u);
    EXPECT_EQ(replay.events[0].kind, InputReplay::WINDOW);
}

// A recording that lost lines would replay another game: a failed write is told at the close.
TEST_F(InputRecorderTest, AWriteThatFailsIsReportedWhenTheRecordingCloses) {
    InputRecorder recorder;
    ASSERT_TRUE(recorder.open("/dev/full", noSettings));
    GameLog log;
    Hands hands(&log);
    hands.controls.observer = &recorder;
    automation.frameNumber = 1;
    hands.processor.keyDown(KC_W);
    std::string failure;
    EXPECT_FALSE(recorder.close(&failure));
    EXPECT_NE(failure, "");
}

// A run with keys held over frames, a drag, a click inside one frame, the autopilot's hands, a
// resized window and a focus loss: replaying its recording gives the game exactly what the run
// gave it. Pointer travel recorded in window widths would steer 800 times less; a replay that
// did not size the window would steer 800 times more.
TEST_F(InputRecorderTest, ReplayingTheRecordingGivesTheGameTheSameFrameByFrame) {
    const long lastFrame = 6;
    GameLog recordedLog;
    {
        InputRecorder recorder;
        ASSERT_TRUE(recorder.open(path, noSettings));
        Hands hands(&recordedLog);
        hands.controls.observer = &recorder;
        EventProcessor& processor = hands.processor;
        automation.frameNumber = 1;
        hands.controls.setWindowSize(WIDTH, HEIGHT);
        processor.keyDown(KC_W);
        processor.motion(40, -3);
        recordedLog.endFrame(hands.controls);
        automation.frameNumber = 2;
        processor.buttonDown(LEFT);
        processor.motion(-7, 15);
        recordedLog.endFrame(hands.controls);
        automation.frameNumber = 3;
        processor.keyDown(KC_SPACE);
        processor.keyUp(KC_SPACE);
        processor.buttonUp(LEFT);
        processor.buttonDown(RIGHT);
        processor.buttonUp(RIGHT);
        recordedLog.endFrame(hands.controls);
        automation.frameNumber = 4;
        hands.controls.hold(ACTION_ROLL_LEFT, HOLD_KEY);
        processor.keyDown(KC_M);
        recordedLog.endFrame(hands.controls);
        automation.frameNumber = 5;
        processor.focusLost();
        processor.keyUp(KC_W);
        processor.keyDown(KC_P);
        recordedLog.endFrame(hands.controls);
        automation.frameNumber = 6;
        recordedLog.endFrame(hands.controls);
        EXPECT_TRUE(closed(recorder));
    }

    InputReplay replay;
    std::string error;
    ASSERT_TRUE(replay.load(path, &error)) << error;
    GameLog replayedLog;
    Hands hands(&replayedLog);
    for (automation.frameNumber = 1; automation.frameNumber <= lastFrame; ++automation.frameNumber) {
        replay.deliverBefore(automation.frameNumber, &hands.processor, &hands.controls);
        replayedLog.endFrame(hands.controls);
    }

    const std::vector<std::string> expected = {
        "1 steer 0.05,-0.005",
        "1 held thrust",
        "2 steer -0.00875,0.025",
        "2 held thrust lasers",
        "3 held thrust",
        "4 held thrust rollLeft missiles",
        "5 focus lost",
        "5 do pause",
        "5 held",
        "6 held",
    };
    EXPECT_EQ(recordedLog.calls, expected);
    EXPECT_EQ(replayedLog.calls, recordedLog.calls);
}

struct Written {
    long frame;
    InputReplay::Kind kind;
    int key;
    int button;
    int dx, dy;
    const char* file;
    Action action = ACTION_NONE; // HOLD, DROP, DO
    HoldKind hold = HOLD_KEY;    // HOLD, DROP
};

InputReplay::Event eventOf(const Written& written) {
    InputReplay::Event event = {};
    event.frame = written.frame;
    event.kind = written.kind;
    event.key = written.key;
    event.button = written.button;
    event.dx = written.dx;
    event.dy = written.dy;
    event.file = written.file;
    event.action = written.action;
    event.hold = written.hold;
    return event;
}

// The recorder writes through InputReplay's own formatting, which must read back as it was.
TEST(InputReplayFormat, EveryKindOfEventReadsBackAsItWasWritten) {
    const Written written[] = {
        {3, InputReplay::KEY, KC_RETURN, 0, 0, 0, ""},
        {4, InputReplay::DOWN, KC_LEFT, 0, 0, 0, ""},
        {4, InputReplay::UP, KC_M, 0, 0, 0, ""},
        {5, InputReplay::PRESS, 0, LEFT, 0, 0, ""},
        {5, InputReplay::RELEASE, 0, MouseEvent::BUTTON2_MASK, 0, 0, ""},
        {6, InputReplay::CLICK, 0, RIGHT, 0, 0, ""},
        {7, InputReplay::MOVE, 0, 0, -5, 9, ""},
        {8, InputReplay::UNFOCUS, 0, 0, 0, 0, ""},
        {9, InputReplay::SHOT, 0, 0, 0, 0, "shot.png"},
        {10, InputReplay::HOLD, 0, 0, 0, 0, "", ACTION_TURN_RIGHT, HOLD_KEY},
        {10, InputReplay::DROP, 0, 0, 0, 0, "", ACTION_LASERS, HOLD_BUTTON},
        {11, InputReplay::DO, 0, 0, 0, 0, "", ACTION_MENU_LEFT},
        {12, InputReplay::WINDOW, 0, 0, 1024, 768, ""},
    };
    char name[] = "/tmp/tholm_format_XXXXXX";
    const int file = mkstemp(name);
    ASSERT_GE(file, 0);
    close(file);
    {
        std::ofstream out(name);
        for (const Written& event : written)
            out << InputReplay::formatLine(eventOf(event)) << "\n";
    }
    InputReplay replay;
    std::string error;
    const bool loaded = replay.load(name, &error);
    std::remove(name);
    ASSERT_TRUE(loaded) << error;
    ASSERT_EQ(replay.events.size(), std::size(written));
    for (size_t i = 0; i < replay.events.size(); ++i) {
        const Written& expected = written[i];
        SCOPED_TRACE(InputReplay::formatLine(eventOf(expected)));
        const InputReplay::Event& read = replay.events[i];
        EXPECT_EQ(read.frame, expected.frame);
        EXPECT_EQ(read.kind, expected.kind);
        EXPECT_EQ(read.key, expected.key);
        EXPECT_EQ(read.button, expected.button);
        EXPECT_EQ(read.dx, expected.dx);
        EXPECT_EQ(read.dy, expected.dy);
        EXPECT_EQ(read.file, expected.file);
        if (expected.action != ACTION_NONE) {
            EXPECT_EQ(read.action, expected.action);
        }
        if (expected.kind == InputReplay::HOLD || expected.kind == InputReplay::DROP) {
            EXPECT_EQ(read.hold, expected.hold);
        }
    }
}

} // namespace
