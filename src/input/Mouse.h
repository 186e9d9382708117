#pragma once
// The mouse listener. In a mission its buttons are the fire controls and its motion steers the
// player's ship; while the story owns the screen a button press shows the next dialog line.
#include "platform/InputEvents.h"

class Mouse : public MouseListener, public MouseMotionListener {
public:
    void mouseClicked(MouseEvent* event) override { event->consume(); }
    void mouseEntered(MouseEvent* event) override { event->consume(); }
    void mouseExited(MouseEvent* event) override { event->consume(); }
    void mousePressed(MouseEvent* event) override;
    void mouseReleased(MouseEvent* event) override;
    void mouseMoved(MouseEvent* event) override;
    void mouseDragged(MouseEvent* event) override;

    bool leftButton = false;  // fire lasers
    bool rightButton = false; // fire missiles

private:
    void steer(const MouseEvent* event);
};

// Motion steers only a flying ship of a running mission, outside pauses and cut-scenes.
bool shipSteerable();
