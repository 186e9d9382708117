#include "platform/DisplayLoss.h"

#include <X11/Xlib.h>

#include <atomic>
#include <cstdio>
#include <unistd.h>

static const int DISPLAY_LOST_STATUS = 1;
static const int ERROR_TEXT_SIZE = 256;

static unsigned long gameWindows[GAME_WINDOW_COUNT];
static std::atomic<bool> otherErrorSaid(false);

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

static bool isGameWindow(XID resource) {
    for (unsigned long window : gameWindows) {
        if (window != 0 && window == resource)
            return true;
    }
    return false;
}

// A window that no longer exists is BadWindow or BadDrawable to the core protocol, and an error
// of the extension's own to GLX, which the engine draws through.
static bool saysWindowIsGone(const XErrorEvent& error) {
    const bool noSuchResource = error.error_code == BadWindow || error.error_code == BadDrawable ||
                                error.error_code >= FirstExtensionError;
    return noSuchResource && isGameWindow(error.resourceid);
}

static int displayError(Display* display, XErrorEvent* error) {
    char text[ERROR_TEXT_SIZE] = "";
    XGetErrorText(display, error->error_code, text, sizeof text);
    if (saysWindowIsGone(*error)) {
        std::fprintf(stderr, "The game's window is gone from the display (%s, request %d): the game ends.\n",
                     text, static_cast<int>(error->request_code));
        endGame();
    }
    if (otherErrorSaid.exchange(true))
        return 0;
    std::fprintf(stderr,
                 "The display refused a request of the game (%s, request %d, resource 0x%lx): the game goes "
                 "on, and further refusals are not reported.\n",
                 text, static_cast<int>(error->request_code), static_cast<unsigned long>(error->resourceid));
    return 0;
}

void endGameWhenDisplayIsLost(const unsigned long (&windows)[GAME_WINDOW_COUNT]) {
    for (int i = 0; i < GAME_WINDOW_COUNT; ++i)
        gameWindows[i] = windows[i];
    XSetIOErrorHandler(connectionLost);
    XSetErrorHandler(displayError);
}
