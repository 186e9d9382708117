#pragma once
// A modal error box with no owner window. The text also goes to standard error, where a player
// who started the game from a terminal, and every test, can read it. While the box is up the
// pointer is free, even in flight, and the focus it takes leaves the game running.
#include <string>

// While input is replayed nobody is there to close a box: then the text goes to standard error only.
extern bool messageBoxesToStandardErrorOnly;

void showErrorBox(const std::string& title, const std::string& text);
