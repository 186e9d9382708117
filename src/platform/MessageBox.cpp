#include "platform/MessageBox.h"

#include <SDL.h>

#include <cstdio>

bool messageBoxesToStandardErrorOnly = false;

void showErrorBox(const std::string& title, const std::string& text) {
    std::fprintf(stderr, "%s\n%s\n", title.c_str(), text.c_str());
    std::fflush(stderr);
    if (messageBoxesToStandardErrorOnly)
        return;
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr);
}
