// Tells a window that something is being dragged over it from a window that no longer exists: an
// XdndPosition client message whose source is a window this program made and destroyed. The
// receiver's answer to that source is refused by the display with BadWindow, an X error on the
// receiver's own connection that has nothing to do with the receiver's windows.
// Usage: send_drag_from_gone_window WINDOW_ID
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s WINDOW_ID\n", argv[0]);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "cannot open the display\n");
        return 1;
    }
    const Window target = std::strtoul(argv[1], nullptr, 0);
    const Window gone = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    XDestroyWindow(display, gone);
    XSync(display, False);
    const long XDND_VERSION = 5;
    XEvent event = {};
    event.xclient.type = ClientMessage;
    event.xclient.window = target;
    event.xclient.message_type = XInternAtom(display, "XdndPosition", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(gone);
    event.xclient.data.l[1] = XDND_VERSION << 24;
    event.xclient.data.l[2] = (10 << 16) | 10; // the pointer, in root coordinates
    event.xclient.data.l[3] = CurrentTime;
    event.xclient.data.l[4] = static_cast<long>(XInternAtom(display, "XdndActionCopy", False));
    XSendEvent(display, target, False, NoEventMask, &event);
    XSync(display, False);
    XCloseDisplay(display);
    return 0;
}
