#pragma once
// Key and mouse events and the listener interfaces of the game's event processor, in the shape
// the engine's old input system had: key clicks, presses and releases with engine key codes;
// mouse presses, releases and motion with button masks and relative movement in pixels.

struct KeyEvent {
    int key = 0; // a KeyCode
    bool consumed = false;

    int getKey() const { return key; }
    void consume() { consumed = true; }
};

struct MouseEvent {
    static const int BUTTON0_MASK = 16; // left
    static const int BUTTON1_MASK = 32; // right
    static const int BUTTON2_MASK = 64; // middle

    int buttonId = 0; // one of the masks, for presses and releases
    int dxPixels = 0; // relative motion
    int dyPixels = 0;
    bool consumed = false;

    int getButtonID() const { return buttonId; }
    void consume() { consumed = true; }
};

class KeyListener {
public:
    virtual ~KeyListener() {}
    virtual void keyClicked(KeyEvent* event) = 0;
    virtual void keyPressed(KeyEvent* event) = 0;
    virtual void keyReleased(KeyEvent* event) = 0;
};

class MouseListener {
public:
    virtual ~MouseListener() {}
    virtual void mouseClicked(MouseEvent* event) = 0;
    virtual void mouseEntered(MouseEvent* event) = 0;
    virtual void mouseExited(MouseEvent* event) = 0;
    virtual void mousePressed(MouseEvent* event) = 0;
    virtual void mouseReleased(MouseEvent* event) = 0;
};

class MouseMotionListener {
public:
    virtual ~MouseMotionListener() {}
    virtual void mouseMoved(MouseEvent* event) = 0;
    virtual void mouseDragged(MouseEvent* event) = 0;
};

// Device input as it comes, before any listener makes sense of it: what a hand did, not what it
// means. The idle menu and its demo look at it.
enum RawInput {
    RAW_PRESS,   // a key, a mouse button or a pad button pressed, or a pad trigger pulled
    RAW_RELEASE, // let go, or a pad axis back at rest
    RAW_MOTION,  // the mouse moved, or a pad stick left its rest
    RAW_HELD,    // once a frame: the pad's sticks as they are held, which steer
};

// A game controller's inputs the game listens to, in its own names; the event processor
// translates SDL's game controller buttons and axes into them.
enum PadButton {
    PAD_BUTTON_NONE = -1,
    PAD_A,
    PAD_B,
    PAD_BACK,
    PAD_START,
    PAD_LEFT_SHOULDER,
    PAD_RIGHT_SHOULDER,
    PAD_DPAD_UP,
    PAD_DPAD_DOWN,
    PAD_DPAD_LEFT,
    PAD_DPAD_RIGHT,
    PAD_BUTTON_COUNT
};

enum PadAxis {
    PAD_AXIS_NONE = -1,
    PAD_LEFT_X,       // -1 left to 1 right
    PAD_LEFT_Y,       // -1 up to 1 down
    PAD_LEFT_TRIGGER, // 0 released to 1 fully pulled
    PAD_RIGHT_TRIGGER,
    PAD_AXIS_COUNT
};

// `pad` tells controllers apart for as long as they stay plugged in.
class PadListener {
public:
    virtual ~PadListener() {}
    virtual void padConnected(int pad) = 0;
    virtual void padDisconnected(int pad) = 0;
    virtual void padButton(int pad, PadButton button, bool down) = 0;
    virtual void padAxis(int pad, PadAxis axis, float value) = 0;
    // Once a frame, after that frame's events: what is held, not what changed.
    virtual void padFrame() = 0;
};
