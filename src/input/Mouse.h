#pragma once
// The mouse listener: in a mission its buttons are held fire actions and its motion steers; on
// the story's screens a button press asks for the next line. The binding table says which. The
// player's sensitivity and invert-Y setting shape the motion before it steers.
#include "platform/InputEvents.h"

class Controls;

class Mouse : public MouseListener, public MouseMotionListener {
public:
    explicit Mouse(Controls* controls) : controls(controls) {}

    void mouseClicked(MouseEvent* event) override { event->consume(); }
    void mouseEntered(MouseEvent* event) override { event->consume(); }
    void mouseExited(MouseEvent* event) override { event->consume(); }
    void mousePressed(MouseEvent* event) override;
    void mouseReleased(MouseEvent* event) override;
    void mouseMoved(MouseEvent* event) override;
    void mouseDragged(MouseEvent* event) override;

    Controls* controls;

private:
    void steer(int dxPixels, int dyPixels);

    // What scaling left of a pixel, for the next motion: slow settings still add up.
    float carryX = 0;
    float carryY = 0;
};
