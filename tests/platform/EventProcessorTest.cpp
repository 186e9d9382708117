// The event processor turns SDL's input into the old engine's listener calls: a press followed
// by its click, releases, button masks, drags while a button is held, motion in pixels, and
// nothing before the game asks for events.
#include "platform/EventProcessor.h"
#include "platform/KeyCodes.h"

#include "support/ListenerCalls.h"
#include <SDL.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Writes every call it receives as one line, so a test compares whole sequences.
class RecordingListener : public ListenerCalls {
public:
    // One string per listener call: the call's name followed by the key or button code, or the
    // bare name for motion.
    std::vector<std::string> calls;
    // Copies of each motion event, kept so the pixel deltas can be checked afterwards; take() does
    // not clear them.
    std::vector<MouseEvent> motions;

private:
    // For example, "keyPressed 57" for the space key.
    void key(const char* what, KeyEvent* event) override {
        calls.push_back(std::string(what) + " " + std::to_string(event->getKey()));
    }
    // Records the button id the engine uses, for example 16 for BUTTON0_MASK and 32 for
    // BUTTON1_MASK, as the tests expect.
    void button(const char* what, MouseEvent* event) override {
        calls.push_back(std::string(what) + " " + std::to_string(event->getButtonID()));
    }
    void motion(const char* what, MouseEvent* event) override {
        calls.push_back(what);
        motions.push_back(*event);
    }
};

using Calls = std::vector<std::string>;

// Records pad buttons, axes and frame ends. Connection changes are ignored, and axis values are
// dropped, so only which axis moved is compared.
class RecordingPad : public PadListener {
public:
    Calls calls;

    void padConnected(int) override {}
    void padDisconnected(int) override {}
    void padButton(int, PadButton button, bool down) override {
        calls.push_back(std::string(down ? "padDown " : "padUp ") + std::to_string(button));
    }
    void padAxis(int, PadAxis axis, float) override { calls.push_back("padAxis " + std::to_string(axis)); }
    void padFrame() override { calls.push_back("padFrame"); }
};

// What the input gate saw, and whether it keeps input from the listeners.
std::vector<RawInput> gateSaw;
// recordingGate is a free function, so what it saw and what it answers live here at namespace
// scope; each test that installs it resets both first.
bool gateKeeps = false;

// Records every input before answering, so the record includes inputs the gate keeps.
bool recordingGate(RawInput input) {
    gateSaw.push_back(input);
    return gateKeeps;
}

class EventProcessorTest : public testing::Test {
protected:
    // One listener takes key, button and motion calls. Processing is switched on, because before
    // that nothing is delivered.
    void SetUp() override {
        processor.addKeyListener(&listener);
        processor.addMouseListener(&listener);
        processor.addMouseMotionListener(&listener);
        processor.startProcessingEvents(true);
    }
    // Returns the calls made since the last take and clears them, so each check sees only the
    // newest calls.
    Calls take() {
        Calls taken = listener.calls;
        listener.calls.clear();
        return taken;
    }

    EventProcessor processor;
    RecordingListener listener;
};

TEST_F(EventProcessorTest, KeyPressIsFollowedByItsClickAndReleaseComesAlone) {
    // The press is followed at once by its click; the release that comes later gives only
    // keyReleased.
    processor.keyDown(KC_SPACE);
    EXPECT_EQ(take(), (Calls{"keyPressed 57", "keyClicked 57"}));
    processor.keyUp(KC_SPACE);
    EXPECT_EQ(take(), (Calls{"keyReleased 57"}));
}

TEST_F(EventProcessorTest, ButtonsUseTheEngineMasksAndClickOnRelease) {
    processor.buttonDown(MouseEvent::BUTTON0_MASK);
    processor.buttonUp(MouseEvent::BUTTON0_MASK);
    processor.buttonDown(MouseEvent::BUTTON1_MASK);
    processor.buttonUp(MouseEvent::BUTTON1_MASK);
    // A click is delivered only after the release, one per button.
    EXPECT_EQ(take(), (Calls{"mousePressed 16", "mouseReleased 16", "mouseClicked 16", "mousePressed 32",
                             "mouseReleased 32", "mouseClicked 32"}));
}

TEST_F(EventProcessorTest, MotionIsADragWhileAnyButtonIsHeld) {
    processor.motion(3, 0);
    processor.buttonDown(MouseEvent::BUTTON0_MASK);
    processor.buttonDown(MouseEvent::BUTTON1_MASK);
    processor.motion(3, 0);
    processor.buttonUp(MouseEvent::BUTTON0_MASK);
    processor.motion(0, -2); // the right button is still down
    processor.buttonUp(MouseEvent::BUTTON1_MASK);
    processor.motion(-1, 1);
    // Traced: no button held gives mouseMoved; with both held the motion is a drag; after the left
    // release the right is still held, so it is again a drag; once both are up, the motion is a
    // move.
    EXPECT_EQ(take(), (Calls{"mouseMoved", "mousePressed 16", "mousePressed 32", "mouseDragged",
                             "mouseReleased 16", "mouseClicked 16", "mouseDragged", "mouseReleased 32",
                             "mouseClicked 32", "mouseMoved"}));
}

TEST_F(EventProcessorTest, NothingIsDeliveredUntilProcessingStartsOrAfterItStops) {
    EventProcessor idle;
    RecordingListener quiet;
    idle.addKeyListener(&quiet);
    idle.addMouseListener(&quiet);
    idle.addMouseMotionListener(&quiet);
    // Everything fed before startProcessingEvents is dropped, and the press is not remembered as
    // held.
    idle.keyDown(KC_ESCAPE);
    idle.keyUp(KC_ESCAPE);
    idle.buttonDown(MouseEvent::BUTTON0_MASK);
    idle.motion(4, 4);
    idle.buttonUp(MouseEvent::BUTTON0_MASK);
    EXPECT_TRUE(quiet.calls.empty());

    idle.startProcessingEvents(true);
    idle.motion(4, 4); // the press above never counted: this is a move, not a drag
    EXPECT_EQ(quiet.calls, (Calls{"mouseMoved"}));

    // Passing false stops delivery, so the later key press leaves the single recorded call
    // unchanged.
    idle.startProcessingEvents(false);
    idle.keyDown(KC_ESCAPE);
    EXPECT_EQ(quiet.calls.size(), 1u);
}

TEST_F(EventProcessorTest, NothingIsDeliveredOnceTheListenersAreRemoved) {
    // Removes the listeners SetUp registered, while processing stays on.
    processor.removeAllListeners();
    processor.keyDown(KC_W);
    processor.buttonDown(MouseEvent::BUTTON0_MASK);
    processor.motion(4, 4);
    EXPECT_TRUE(take().empty());
}

TEST_F(EventProcessorTest, FocusLossReachesTheGameOnlyWhileProcessing) {
    // A static local lets the lambda, which captures nothing, reach the counter; it is reset
    // because statics keep their value between runs.
    static int losses;
    losses = 0;
    processor.onFocusLost = [] { ++losses; };
    processor.focusLost();
    EXPECT_EQ(losses, 1);
    processor.startProcessingEvents(false);
    processor.focusLost();
    EXPECT_EQ(losses, 1);
}

// Traced: the press passes the gate and is delivered; the release is kept, so no release or click
// arrives; yet the button counts as up, so the next motion is a move, not a drag. The gate still
// saw all three inputs.
TEST_F(EventProcessorTest, AButtonReleasedBehindTheGateIsNoLongerHeld) {
    gateSaw.clear();
    gateKeeps = false;
    processor.inputGate = recordingGate;
    processor.buttonDown(MouseEvent::BUTTON0_MASK);
    gateKeeps = true;
    processor.buttonUp(MouseEvent::BUTTON0_MASK);
    gateKeeps = false;
    processor.motion(2, 2);
    EXPECT_EQ(take(), (Calls{"mousePressed 16", "mouseMoved"}));
    EXPECT_EQ(gateSaw, (std::vector<RawInput>{RAW_PRESS, RAW_RELEASE, RAW_MOTION}));
}

// Motion reaches the listeners in pixels, as given; the game measures it against the window's
// size, which SDL's dummy video driver gives without a display.
TEST_F(EventProcessorTest, MotionStaysInPixelsAndTheWindowSizeIsTheWindows) {
    int width = -1;
    int height = -1;
    // Without an initialised window the size comes back as 0 by 0, overwriting the −1 start
    // values.
    processor.windowSize(&width, &height);
    EXPECT_EQ(width, 0) << "no window";
    EXPECT_EQ(height, 0);

    // Overwrite flag 0 leaves any video driver already chosen in the environment in place.
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 0);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("motion", 0, 0, 800, 600, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    // The null second argument is passed as shown; only the window matters for the size.
    processor.initialise(window, nullptr);
    processor.windowSize(&width, &height);
    processor.motion(80, -150);
    // The window and video subsystem are released before the checks, so a failed ASSERT below
    // cannot leave them behind.
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);

    EXPECT_EQ(width, 800);
    EXPECT_EQ(height, 600);
    ASSERT_EQ(listener.motions.size(), 1u);
    EXPECT_EQ(listener.motions[0].dxPixels, 80);
    EXPECT_EQ(listener.motions[0].dyPixels, -150);
}

// AXIS_FULL is the largest Sint16. AXIS_NEAR_REST is a smaller, nonzero position on the same axis.
const Sint16 AXIS_FULL = 32767;
const Sint16 AXIS_NEAR_REST = 4000;

// Events as SDL delivers them, pushed into its queue and drained by processEvents.
class SdlEventTest : public EventProcessorTest {
protected:
    // The events subsystem is started once for the whole suite and shut down after its last test.
    static void SetUpTestSuite() { ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError(); }
    static void TearDownTestSuite() { SDL_QuitSubSystem(SDL_INIT_EVENTS); }
    void SetUp() override {
        EventProcessorTest::SetUp();
        // Flushing removes anything left in SDL's queue by an earlier test before it can reach
        // processEvents.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }

    // Fills the key event the way SDL would: state matches the type, and the keycode is the one
    // SDL gives for the scancode.
    static void pushKey(Uint32 type, SDL_Scancode scancode, bool repeat = false) {
        SDL_Event event = {};
        event.type = type;
        event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.key.repeat = repeat ? 1 : 0;
        event.key.keysym.scancode = scancode;
        event.key.keysym.sym = SDL_GetKeyFromScancode(scancode);
        // ASSERT inside a void helper returns only from the helper; the calling test carries on.
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }
    static void pushButton(Uint32 type, Uint8 button) {
        SDL_Event event = {};
        event.type = type;
        event.button.button = button;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.clicks = 1;
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }
    // Only the relative motion is set; the absolute position stays zero.
    static void pushMotion(int dx, int dy) {
        SDL_Event event = {};
        event.type = SDL_MOUSEMOTION;
        event.motion.xrel = dx;
        event.motion.yrel = dy;
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }

    // Axis events fill the caxis member of the union and every other type fills cbutton.
    static void pushPad(Uint32 type, Uint8 control, Sint16 value = 0) {
        SDL_Event event = {};
        event.type = type;
        if (type == SDL_CONTROLLERAXISMOTION) {
            event.caxis.axis = control;
            event.caxis.value = value;
        } else {
            event.cbutton.button = control;
            event.cbutton.state = type == SDL_CONTROLLERBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        }
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }

    // Every hand's input, from each device, as the gate names it.
    static void pushEveryKindOfInput() {
        pushKey(SDL_KEYDOWN, SDL_SCANCODE_SPACE);
        pushKey(SDL_KEYUP, SDL_SCANCODE_SPACE);
        pushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT);
        pushMotion(2, 0);
        pushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT);
        pushPad(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A);
        pushPad(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_A);
        pushPad(SDL_CONTROLLERAXISMOTION, SDL_CONTROLLER_AXIS_LEFTX, AXIS_FULL);
        pushPad(SDL_CONTROLLERAXISMOTION, SDL_CONTROLLER_AXIS_LEFTX, AXIS_NEAR_REST);
        pushPad(SDL_CONTROLLERAXISMOTION, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, AXIS_FULL);
        pushPad(SDL_CONTROLLERAXISMOTION, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0);
    }
};

// The list has one entry more than pushEveryKindOfInput pushes. Matched by position, the stick at
// full reads as motion and back at AXIS_NEAR_REST as a release, the trigger at full as a press and
// at 0 as a release, and a final RAW_HELD closes the list.
const std::vector<RawInput> kEveryKindOfInput = {RAW_PRESS,   RAW_RELEASE, RAW_PRESS,   RAW_MOTION,
                                                 RAW_RELEASE, RAW_PRESS,   RAW_RELEASE, RAW_MOTION,
                                                 RAW_RELEASE, RAW_PRESS,   RAW_RELEASE, RAW_HELD};

TEST_F(SdlEventTest, TheInputGateSeesEveryHandsInputFirstAndWhatItKeepsReachesNoListener) {
    for (bool keeps : {false, true}) {
        SCOPED_TRACE(keeps ? "kept" : "let through");
        // A fresh processor for each pass keeps a button held in one pass from carrying into the
        // next.
        EventProcessor gated;
        RecordingListener keys;
        RecordingPad pad;
        gated.addKeyListener(&keys);
        gated.addMouseListener(&keys);
        gated.addMouseMotionListener(&keys);
        gated.addPadListener(&pad);
        gated.startProcessingEvents(true);
        gated.inputGate = recordingGate;
        gateSaw.clear();
        gateKeeps = keeps;

        pushEveryKindOfInput();
        gated.processEvents();
        EXPECT_EQ(gateSaw, kEveryKindOfInput);
        if (keeps) {
            EXPECT_TRUE(keys.calls.empty());
            EXPECT_TRUE(pad.calls.empty());
            continue;
        }
        EXPECT_EQ(keys.calls, (Calls{"keyPressed 57", "keyClicked 57", "keyReleased 57", "mousePressed 16",
                                     "mouseDragged", "mouseReleased 16", "mouseClicked 16"}));
        // Pad calls arrive in queue order: button 0 down and up, axis 0 twice, axis 3 twice, then
        // one padFrame after the drained events.
        EXPECT_EQ(pad.calls, (Calls{"padDown 0", "padUp 0", "padAxis 0", "padAxis 0", "padAxis 3",
                                    "padAxis 3", "padFrame"}));
    }
}

struct SdlKey {
    SDL_Scancode scancode;
    int engineCode;
};

const SdlKey kGameKeys[] = {
    {SDL_SCANCODE_ESCAPE, 1}, {SDL_SCANCODE_W, 17},   {SDL_SCANCODE_P, 25},     {SDL_SCANCODE_RETURN, 28},
    {SDL_SCANCODE_A, 30},     {SDL_SCANCODE_D, 32},   {SDL_SCANCODE_K, 37},     {SDL_SCANCODE_M, 50},
    {SDL_SCANCODE_SPACE, 57}, {SDL_SCANCODE_UP, 200}, {SDL_SCANCODE_LEFT, 203}, {SDL_SCANCODE_RIGHT, 205},
    {SDL_SCANCODE_DOWN, 208},
};

TEST_F(SdlEventTest, GameKeysArriveWithTheirEngineCodes) {
    for (const SdlKey& key : kGameKeys) {
        pushKey(SDL_KEYDOWN, key.scancode);
        pushKey(SDL_KEYUP, key.scancode);
        // Each key is drained and checked on its own, so a wrong code names the one scancode that
        // caused it.
        processor.processEvents();
        const std::string code = std::to_string(key.engineCode);
        EXPECT_EQ(take(), (Calls{"keyPressed " + code, "keyClicked " + code, "keyReleased " + code}))
            << SDL_GetScancodeName(key.scancode);
    }
}

TEST_F(SdlEventTest, AutoRepeatAndUnknownKeysAreDropped) {
    pushKey(SDL_KEYDOWN, SDL_SCANCODE_SPACE);
    // The two events flagged as repeats are dropped. F13 has no engine code, so both its down and
    // up are dropped too.
    pushKey(SDL_KEYDOWN, SDL_SCANCODE_SPACE, true);
    pushKey(SDL_KEYDOWN, SDL_SCANCODE_SPACE, true);
    pushKey(SDL_KEYDOWN, SDL_SCANCODE_F13);
    pushKey(SDL_KEYUP, SDL_SCANCODE_F13);
    pushKey(SDL_KEYUP, SDL_SCANCODE_SPACE);
    processor.processEvents();
    EXPECT_EQ(take(), (Calls{"keyPressed 57", "keyClicked 57", "keyReleased 57"}));
}

TEST_F(SdlEventTest, ButtonsAndMotionArriveInQueueOrder) {
    pushMotion(5, 0);
    pushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT);
    pushMotion(0, 7);
    pushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT);
    pushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT);
    pushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT);
    processor.processEvents();
    EXPECT_EQ(take(), (Calls{"mouseMoved", "mousePressed 16", "mouseDragged", "mouseReleased 16",
                             "mouseClicked 16", "mousePressed 32", "mouseReleased 32", "mouseClicked 32"}));
    // The motion events carry SDL's xrel and yrel unchanged as dxPixels and dyPixels.
    ASSERT_EQ(listener.motions.size(), 2u);
    EXPECT_EQ(listener.motions[0].dxPixels, 5);
    EXPECT_EQ(listener.motions[0].dyPixels, 0);
    EXPECT_EQ(listener.motions[1].dxPixels, 0);
    EXPECT_EQ(listener.motions[1].dyPixels, 7);
}

TEST_F(SdlEventTest, QuitRequestsCloseAndTheQueueIsDrainedBeforeProcessingStarts) {
    EventProcessor idle;
    RecordingListener quiet;
    idle.addKeyListener(&quiet);
    pushKey(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE);
    // The processor that never started still drains the queue, which is why the escape press never
    // reaches the started processor below either.
    idle.processEvents();
    EXPECT_TRUE(quiet.calls.empty());
    EXPECT_FALSE(idle.closeRequested);

    SDL_Event quit = {};
    quit.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&quit), 1);
    processor.processEvents();
    EXPECT_TRUE(processor.closeRequested);
    // A quit sets closeRequested but calls no listener.
    EXPECT_TRUE(take().empty());
}

} // namespace
