#pragma once
// Writing generated sounds through libsndfile: a name ending in ".mp3" is encoded as MP3,
// any other is written as 16-bit PCM WAV.

#include "Dsp.h"

#include <string>

// format names the kind of file by its name ("battle1.mp3"); path is where it goes.
bool saveSound(const std::string& path, const std::string& format, const Sound& sound);
