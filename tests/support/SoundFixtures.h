#pragma once
// Small sound files, waiting, and what the sound layer reports, for the tests of the sound
// layer, the sound manager and the introduction.
#include <functional>
#include <string>

// A mono 16-bit tone. SDL_mixer recognises the format from the content, whatever the file's name
// says, so a tone saved as "capitolo.mp3" plays as that music. False when it cannot be written.
bool writeTone(const std::string& path, double seconds);

// Polls until done() holds; false after the timeout. The sound device plays in real time.
bool waitFor(const std::function<bool()>& done, int timeoutMilliseconds = 5000);

// What the action writes to standard error (file descriptor 2): with message boxes sent to
// standard error only, the sound errors it reports.
std::string standardErrorOf(const std::function<void()>& action);

int countOf(const std::string& text, const std::string& part);
