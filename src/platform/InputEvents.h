#pragma once
// Key and mouse events and the listener interfaces of the game's event processor, in the shape
// the engine's old input system had: key clicks, presses and releases with engine key codes;
// mouse presses, releases and motion with button masks and relative movement.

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

    int buttonId = 0;  // one of the masks, for presses and releases
    float relX = 0.0f; // motion in window widths
    float relY = 0.0f; // motion in window heights
    bool consumed = false;

    int getButtonID() const { return buttonId; }
    float getRelX() const { return relX; }
    float getRelY() const { return relY; }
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
