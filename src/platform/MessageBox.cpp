#include "platform/MessageBox.h"

#include <SDL.h>

#include <cstdio>

bool messageBoxesToStandardErrorOnly = false;

static const int WINDOW_EVENTS_KEPT = 64;

// The box took the focus from the game's window, which is no reason to pause the game: the
// focus losses that arrived while it was up are dropped, every other window event is kept.
static void forgetFocusLostToTheBox() {
    SDL_PumpEvents();
    SDL_Event events[WINDOW_EVENTS_KEPT];
    const int count =
        SDL_PeepEvents(events, WINDOW_EVENTS_KEPT, SDL_GETEVENT, SDL_WINDOWEVENT, SDL_WINDOWEVENT);
    for (int i = 0; i < count; ++i) {
        if (events[i].window.event != SDL_WINDOWEVENT_FOCUS_LOST)
            SDL_PushEvent(&events[i]);
    }
}

void showErrorBox(const std::string& title, const std::string& text) {
    std::fprintf(stderr, "%s\n%s\n", title.c_str(), text.c_str());
    std::fflush(stderr);
    if (messageBoxesToStandardErrorOnly)
        return;
    // A captured pointer could not reach the box's button.
    const bool captured = SDL_GetRelativeMouseMode() == SDL_TRUE;
    if (captured)
        SDL_SetRelativeMouseMode(SDL_FALSE);
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr);
    if (SDL_WasInit(SDL_INIT_EVENTS))
        forgetFocusLostToTheBox();
    if (captured)
        SDL_SetRelativeMouseMode(SDL_TRUE);
}
