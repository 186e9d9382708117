#pragma once
// Writing generated sounds: 16-bit PCM WAV, and MP3 through the lame encoder.

#include "Dsp.h"

#include <cstdio>
#include <string>

bool writeWav(std::FILE* out, const Sound& sound);
bool saveWav(const std::string& path, const Sound& sound);
// The WAV goes through a pipe, so no intermediate file is ever left beside the MP3.
bool saveMp3(const std::string& lamePath, const std::string& path, const Sound& sound);
