// The input replay file: what a line may say, how a bad line is named, and that replayed events
// reach the event processor and the controls in the frame they name and in file order.
#include "replay/InputReplay.h"
#include "input/Controls.h"
#include "platform/EventProcessor.h"
#include "platform/KeyCodes.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Gives each test a fresh empty file made by mkstemp. The descriptor is closed at once, so tests
// reach the file only by its path, and TearDown deletes it. mkstemp rewrites the XXXXXX in place,
// which is why the name is a writable array; the ASSERT ends SetUp, and so the test, if no file
// could be made.
class ReplayFileTest : public testing::Test {
protected:
    void SetUp() override {
        char name[] = "/tmp/tholm_replay_XXXXXX";
        const int file = mkstemp(name);
        ASSERT_GE(file, 0);
        close(file);
        path = name;
    }
    void TearDown() override { std::remove(path.c_str()); }
    // Each call truncates and replaces the whole file, since ofstream opens for output with
    // truncation. Binary mode passes "\r" through unchanged. The temporary stream closes at the
    // end of the statement, so the content is on disk before load reads it.
    void write(const std::string& content) { std::ofstream(path, std::ios::binary) << content; }

    std::string path;
};

// One valid line and the event it must yield. Fields the kind does not use are expected to be zero
// or empty. dx and dy carry both a move's offsets and a window's width and height, so "13 window
// 800 600" expects dx 800 and dy 600. action and hold have defaults so that rows of other kinds
// can leave them out.
struct GoodLine {
    const char* line;
    long frame;
    InputReplay::Kind kind;
    int key;
    int button;
    int dx, dy;
    const char* file;
    Action action = ACTION_NONE; // HOLD, DROP, DO
    HoldKind hold = HOLD_KEY;    // HOLD, DROP
};

// True only for the three kinds whose events carry an action. The test compares action only for
// these.
bool namesAnAction(InputReplay::Kind kind) {
    return kind == InputReplay::HOLD || kind == InputReplay::DROP || kind == InputReplay::DO;
}

// The rows show the accepted forms. Tabs and extra spaces may separate or trail the words, and "#"
// starts a comment. A trailing "\r" is ignored. Left, right and middle buttons become 16, 32 and
// 64, and frames as high as 100000 are taken.
const GoodLine kGoodLines[] = {
    {"1 key ESCAPE", 1, InputReplay::KEY, KC_ESCAPE, 0, 0, 0, ""},
    {"12 down SPACE", 12, InputReplay::DOWN, KC_SPACE, 0, 0, 0, ""},
    {"12 up SPACE", 12, InputReplay::UP, KC_SPACE, 0, 0, 0, ""},
    {"  7\tkey   RETURN  ", 7, InputReplay::KEY, KC_RETURN, 0, 0, 0, ""},
    {"3 key K # skip the introduction", 3, InputReplay::KEY, KC_K, 0, 0, 0, ""},
    {"4 key P\r", 4, InputReplay::KEY, KC_P, 0, 0, 0, ""},
    {"5 press left", 5, InputReplay::PRESS, 0, 16, 0, 0, ""},
    {"5 release right", 5, InputReplay::RELEASE, 0, 32, 0, 0, ""},
    {"6 click left", 6, InputReplay::CLICK, 0, 16, 0, 0, ""},
    {"8 move -12 30", 8, InputReplay::MOVE, 0, 0, -12, 30, ""},
    {"9 shot menu.png", 9, InputReplay::SHOT, 0, 0, 0, 0, "menu.png"},
    {"9 press middle", 9, InputReplay::PRESS, 0, 64, 0, 0, ""},
    {"10 unfocus", 10, InputReplay::UNFOCUS, 0, 0, 0, 0, ""},
    {"100000 key DOWN", 100000, InputReplay::KEY, KC_DOWN, 0, 0, 0, ""},
    {"11 hold thrust key", 11, InputReplay::HOLD, 0, 0, 0, 0, "", ACTION_THRUST, HOLD_KEY},
    {"11 drop missiles button", 11, InputReplay::DROP, 0, 0, 0, 0, "", ACTION_MISSILES, HOLD_BUTTON},
    {"11 hold noseUp button", 11, InputReplay::HOLD, 0, 0, 0, 0, "", ACTION_NOSE_UP, HOLD_BUTTON},
    {"12 do pause", 12, InputReplay::DO, 0, 0, 0, 0, "", ACTION_PAUSE},
    {"12 do nextLine # a click on the board", 12, InputReplay::DO, 0, 0, 0, 0, "", ACTION_NEXT_LINE},
    {"12 do quit", 12, InputReplay::DO, 0, 0, 0, 0, "", ACTION_QUIT},
    {"13 window 800 600", 13, InputReplay::WINDOW, 0, 0, 800, 600, ""},
};

// Each row is written as its own one-line file, so an error can only concern that row. A failed
// load or an event count other than one ends the whole test through ASSERT. A mismatched field
// only marks a failure, and the loop goes on to the next row.
TEST_F(ReplayFileTest, GoodLinesGiveTheirEvent) {
    for (const GoodLine& good : kGoodLines) {
        write(std::string(good.line) + "\n");
        InputReplay replay;
        std::string error;
        ASSERT_TRUE(replay.load(path, &error)) << good.line << ": " << error;
        ASSERT_EQ(replay.events.size(), 1u) << good.line;
        const InputReplay::Event& event = replay.events[0];
        EXPECT_EQ(event.frame, good.frame) << good.line;
        EXPECT_EQ(event.kind, good.kind) << good.line;
        EXPECT_EQ(event.key, good.key) << good.line;
        EXPECT_EQ(event.button, good.button) << good.line;
        EXPECT_EQ(event.dx, good.dx) << good.line;
        EXPECT_EQ(event.dy, good.dy) << good.line;
        EXPECT_EQ(event.file, good.file) << good.line;
        if (!namesAnAction(good.kind))
            continue;
        EXPECT_EQ(event.action, good.action) << good.line;
        // A do line names neither key nor button, so hold is compared only for hold and drop.
        if (good.kind != InputReplay::DO) {
            EXPECT_EQ(event.hold, good.hold) << good.line;
        }
    }
}

TEST_F(ReplayFileTest, CommentsAndBlankLinesAreSkippedButCounted) {
    write("# a replay\n\n   \t\n1 key RETURN\n# done\n\r\n");
    InputReplay replay;
    std::string error;
    ASSERT_TRUE(replay.load(path, &error)) << error;
    ASSERT_EQ(replay.events.size(), 1u);
    EXPECT_EQ(replay.events[0].key, KC_RETURN);

    write("# a replay\n\n2 key RETURN\n3 key return\n");
    InputReplay bad;
    EXPECT_FALSE(bad.load(path, &error));
    EXPECT_EQ(error.rfind(path + ":4: ", 0), 0u) << error;
}

struct BadLine {
    const char* line;
    const char* why; // a part of the message that tells what is wrong
};

// Event, key and action names must match exactly, including case. A missing word is quoted as
// empty, as in "unknown key ''", and an extra word is quoted by the first one found. A missing
// frame number is reported like a frame of 0. A window needs two positive numbers, so 0 or -1
// fails.
const BadLine kBadLines[] = {
    {"1 jump K", "unknown event 'jump'"},
    {"1 Key K", "unknown event 'Key'"},
    {"1 key ENTER", "unknown key 'ENTER'"},
    {"1 key k", "unknown key 'k'"},
    {"1 key KC_K", "unknown key 'KC_K'"},
    {"1 key", "unknown key ''"},
    {"1 down", "unknown key"},
    {"1 press centre", "expected left, right or middle, not 'centre'"},
    {"1 click Left", "expected left, right or middle"},
    {"1 release", "expected left, right or middle"},
    {"1 move 5", "expected two whole numbers"},
    {"1 move", "expected two whole numbers"},
    {"1 move 5 x", "expected two whole numbers"},
    {"1 move 1.5 2", "expected two whole numbers"},
    {"1 shot", "expected a file name"},
    {"1 unfocus now", "unexpected 'now' at the end"},
    {"1 key K K", "unexpected 'K' at the end"},
    {"1 move 1 2 3", "unexpected '3' at the end"},
    {"1 click left twice", "unexpected 'twice' at the end"},
    {"0 key K", "frame number of 1 or more"},
    {"-3 key K", "frame number of 1 or more"},
    {"key K", "frame number of 1 or more"},
    {"1", "expected an event after the frame number"},
    {"1 hold jump key", "unknown action 'jump'"},
    {"1 hold Thrust key", "unknown action 'Thrust'"},
    {"1 hold", "unknown action ''"},
    {"1 hold thrust", "expected key or button, not ''"},
    {"1 drop thrust foot", "expected key or button, not 'foot'"},
    {"1 hold pause key", "'pause' is not held"},
    {"1 do thrust", "'thrust' is held, not done"},
    {"1 do", "unknown action ''"},
    {"1 hold thrust key twice", "unexpected 'twice' at the end"},
    {"1 window 800", "expected a width and a height"},
    {"1 window 0 600", "expected a width and a height"},
    {"1 window 800 -1", "expected a width and a height"},
};

TEST_F(ReplayFileTest, BadLinesAreNamedWithFileAndLine) {
    for (const BadLine& bad : kBadLines) {
        write("# header\n1 key RETURN\n\n" + std::string(bad.line) + "\n2 key ESCAPE\n");
        InputReplay replay;
        std::string error;
        EXPECT_FALSE(replay.load(path, &error)) << bad.line;
        EXPECT_EQ(error.rfind(path + ":4: ", 0), 0u) << bad.line << " -> " << error;
        EXPECT_NE(error.find(bad.why), std::string::npos) << bad.line << " -> " << error;
    }
}

// A replay that cannot be read must stop the run, not leave the game waiting for input forever.
TEST_F(ReplayFileTest, UnreadableFileIsNamed) {
    // One path that does not exist and one that is a directory. Both must fail with the name
    // quoted in the message.
    const std::string unreadable[] = {path + ".missing", "/tmp"};
    for (const std::string& name : unreadable) {
        InputReplay replay;
        std::string error;
        EXPECT_FALSE(replay.load(name, &error)) << name;
        EXPECT_NE(error.find("cannot read the input file '" + name + "'"), std::string::npos) << error;
    }
}

// Every call the processor's listeners and the controls' observer receive, in one list.
class RecordingListener : public KeyListener,
                          public MouseListener,
                          public MouseMotionListener,
                          public ControlsObserver {
public:
    // Keys are logged by name and mouse buttons by their numeric ID. A left press therefore reads
    // "mousePressed 16", matching the 16 the loader gives for left.
    void keyClicked(KeyEvent* event) override { add("keyClicked", keyName(KeyCode(event->getKey()))); }
    void keyPressed(KeyEvent* event) override { add("keyPressed", keyName(KeyCode(event->getKey()))); }
    void keyReleased(KeyEvent* event) override { add("keyReleased", keyName(KeyCode(event->getKey()))); }
    void mouseClicked(MouseEvent* event) override {
        add("mouseClicked", std::to_string(event->getButtonID()));
    }
    void mouseEntered(MouseEvent*) override { add("mouseEntered", ""); }
    void mouseExited(MouseEvent*) override { add("mouseExited", ""); }
    void mousePressed(MouseEvent* event) override {
        add("mousePressed", std::to_string(event->getButtonID()));
    }
    void mouseReleased(MouseEvent* event) override {
        add("mouseReleased", std::to_string(event->getButtonID()));
    }
    void mouseMoved(MouseEvent* event) override { add("mouseMoved", motion(event)); }
    void mouseDragged(MouseEvent* event) override { add("mouseDragged", motion(event)); }

    void sawHold(Action action, HoldKind kind) override {
        add("hold", std::string(actionName(action)) + " " + holdKindName(kind));
    }
    void sawDrop(Action action, HoldKind kind) override {
        add("drop", std::string(actionName(action)) + " " + holdKindName(kind));
    }
    void sawCommand(Action action) override { add("do", actionName(action)); }
    void sawSteer(int dx, int dy) override { add("steer", std::to_string(dx) + "," + std::to_string(dy)); }
    void sawFocusLost() override { add("focusLost", ""); }
    void sawWindowSize(int width, int height) override {
        add("window", std::to_string(width) + "x" + std::to_string(height));
    }

    // The test loop sets frame before each delivery, so every record is stamped with the frame it
    // was delivered in.
    long frame = 0;
    std::vector<std::string> calls;

private:
    void add(const char* what, const std::string& detail) {
        // An empty detail drops its separating space too, giving entries such as "3 mouseClicked
        // 32".
        calls.push_back(std::to_string(frame) + " " + what + (detail.empty() ? "" : " " + detail));
    }
    static std::string motion(MouseEvent* event) {
        return std::to_string(event->dxPixels) + "," + std::to_string(event->dyPixels);
    }
};

// The lines are out of frame order on purpose: frame 3 comes first and "2 key K" sits among the
// frame-1 lines. The expected list is grouped by frame, and keeps file order within each frame. A
// down gives press and click without release, while key gives all three. A move while left is held
// arrives as a drag, and "5 move 0 2", with nothing held, as a plain move. The shot line produces
// no call.
TEST_F(ReplayFileTest, EventsReachTheProcessorAndTheControlsInTheirFrameInFileOrder) {
    write("3 click right\n"
          "1 down W\n"
          "1 press left\n"
          "1 move 5 -3   # steer while firing\n"
          "2 key K\n"
          "1 release left\n"
          "2 hold rollLeft key\n"
          "2 up W\n"
          "2 shot after.png\n"
          "4 window 640 480\n"
          "4 do pause\n"
          "4 drop lasers button\n"
          "5 move 0 2\n");
    InputReplay replay;
    std::string error;
    ASSERT_TRUE(replay.load(path, &error)) << error;
    // The highest frame in this file is 5.
    EXPECT_EQ(replay.lastFrame(), 5);

    EventProcessor processor;
    RecordingListener listener;
    processor.addKeyListener(&listener);
    processor.addMouseListener(&listener);
    processor.addMouseMotionListener(&listener);
    processor.startProcessingEvents(true);
    const GameFlow menu; // keys count in flight only: the replay is told, not flown
    // The controls report hold, drop, do and window lines to the observer. The key events go to
    // the processor's listeners.
    Controls controls(menu, nullptr);
    controls.observer = &listener;
    // Frames run from 1 to lastFrame() + 1, which is 6 here. The expected list has no frame-6
    // entry, so nothing is delivered after the last event's frame.
    for (listener.frame = 1; listener.frame <= replay.lastFrame() + 1; ++listener.frame)
        replay.deliverBefore(listener.frame, &processor, &controls);

    const std::vector<std::string> expected = {
        "1 keyPressed W",       "1 keyClicked W",      "1 mousePressed 16", "1 mouseDragged 5,-3",
        "1 mouseReleased 16",   "1 mouseClicked 16",   "2 keyPressed K",    "2 keyClicked K",
        "2 keyReleased K",      "2 hold rollLeft key", "2 keyReleased W",   "3 mousePressed 32",
        "3 mouseReleased 32",   "3 mouseClicked 32",   "4 window 640x480",  "4 do pause",
        "4 drop lasers button", "5 mouseMoved 0,2",
    };
    EXPECT_EQ(listener.calls, expected);
    // A window line also stores the size in the controls, not only in the observer call.
    EXPECT_EQ(controls.windowWidth, 640);
    EXPECT_EQ(controls.windowHeight, 480);
}

// A file with only a comment must load without error. It yields no events and a lastFrame of 0.
TEST_F(ReplayFileTest, AnEmptyFileReplaysNothing) {
    write("# nothing to do\n");
    InputReplay replay;
    std::string error;
    ASSERT_TRUE(replay.load(path, &error)) << error;
    EXPECT_TRUE(replay.events.empty());
    EXPECT_EQ(replay.lastFrame(), 0);
    EXPECT_FALSE(replay.recordedKnown) << "written by hand, not recorded";
}

} // namespace
