#include "platform/DisplayLoss.h"

#include <X11/Xlib.h>

#include <cstdio>
#include <unistd.h>

static const int DISPLAY_LOST_STATUS = 1;
static const int ERROR_TEXT_SIZE = 256;

[[noreturn]] static void endGame() {
    std::fflush(stderr);
    // Not exit(): the static objects' destructors would reach for the display that is gone.
    _exit(DISPLAY_LOST_STATUS);
}

static int connectionLost(Display* display) {
    std::fprintf(stderr, "The display '%s' was lost: the game ends.\n",
                 display ? DisplayString(display) : "");
    endGame();
}

static int displayError(Display* display, XErrorEvent* error) {
    char text[ERROR_TEXT_SIZE] = "";
    XGetErrorText(display, error->error_code, text, sizeof text);
    std::fprintf(stderr, "The display refused the game's window (%s, request %d): the game ends.\n", text,
                 static_cast<int>(error->request_code));
    endGame();
}

void endGameWhenDisplayIsLost() {
    XSetIOErrorHandler(connectionLost);
    XSetErrorHandler(displayError);
}
