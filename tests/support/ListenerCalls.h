#pragma once
// A listener of every key, mouse button and motion call, each handed to one of three hooks with
// the call's name, so that a test writes down what it receives in its own words.
#include "platform/InputEvents.h"

class ListenerCalls : public KeyListener, public MouseListener, public MouseMotionListener {
public:
    void keyClicked(KeyEvent* event) override { key("keyClicked", event); }
    void keyPressed(KeyEvent* event) override { key("keyPressed", event); }
    void keyReleased(KeyEvent* event) override { key("keyReleased", event); }
    void mouseClicked(MouseEvent* event) override { button("mouseClicked", event); }
    void mouseEntered(MouseEvent* event) override { button("mouseEntered", event); }
    void mouseExited(MouseEvent* event) override { button("mouseExited", event); }
    void mousePressed(MouseEvent* event) override { button("mousePressed", event); }
    void mouseReleased(MouseEvent* event) override { button("mouseReleased", event); }
    void mouseMoved(MouseEvent* event) override { motion("mouseMoved", event); }
    void mouseDragged(MouseEvent* event) override { motion("mouseDragged", event); }

protected:
    virtual void key(const char* what, KeyEvent* event) = 0;
    virtual void button(const char* what, MouseEvent* event) = 0;
    virtual void motion(const char* what, MouseEvent* event) = 0;
};
