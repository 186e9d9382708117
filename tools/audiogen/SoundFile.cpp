#include "SoundFile.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

const int kBitsPerSample = 16;
const int kWavHeaderTail = 36; // RIFF size counts everything after its own field but the data
const char* kLameOptions = "--quiet -b 128";

void putU32(std::vector<uint8_t>& bytes, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        bytes.push_back((uint8_t)(v >> (8 * i)));
}

void putU16(std::vector<uint8_t>& bytes, uint16_t v) {
    bytes.push_back((uint8_t)v);
    bytes.push_back((uint8_t)(v >> 8));
}

void putTag(std::vector<uint8_t>& bytes, const char* tag) {
    bytes.insert(bytes.end(), tag, tag + 4);
}

int16_t toPcm(float v) {
    const float clamped = v < -1.0f ? -1.0f : (v > 1.0f ? 1.0f : v);
    return (int16_t)std::lrint(clamped * 32767.0f);
}

} // namespace

bool writeWav(std::FILE* out, const Sound& sound) {
    const uint16_t channels = sound.stereo() ? 2 : 1;
    const uint16_t blockAlign = channels * kBitsPerSample / 8;
    const uint32_t dataBytes = (uint32_t)sound.frames() * blockAlign;

    std::vector<uint8_t> bytes;
    bytes.reserve(44 + dataBytes);
    putTag(bytes, "RIFF");
    putU32(bytes, kWavHeaderTail + dataBytes);
    putTag(bytes, "WAVE");
    putTag(bytes, "fmt ");
    putU32(bytes, 16);
    putU16(bytes, 1); // PCM
    putU16(bytes, channels);
    putU32(bytes, kSampleRate);
    putU32(bytes, kSampleRate * blockAlign);
    putU16(bytes, blockAlign);
    putU16(bytes, kBitsPerSample);
    putTag(bytes, "data");
    putU32(bytes, dataBytes);
    for (size_t i = 0; i < sound.frames(); ++i) {
        putU16(bytes, (uint16_t)toPcm(sound.left[i]));
        if (channels == 2)
            putU16(bytes, (uint16_t)toPcm(sound.right[i]));
    }
    return std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
}

bool saveWav(const std::string& path, const Sound& sound) {
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) {
        std::perror(path.c_str());
        return false;
    }
    const bool written = writeWav(out, sound);
    return std::fclose(out) == 0 && written;
}

bool saveMp3(const std::string& lamePath, const std::string& path, const Sound& sound) {
    const std::string command = "\"" + lamePath + "\" " + kLameOptions + " - \"" + path + "\"";
    std::FILE* pipe = popen(command.c_str(), "w");
    if (!pipe) {
        std::perror(command.c_str());
        return false;
    }
    const bool written = writeWav(pipe, sound);
    const int status = pclose(pipe);
    if (status != 0)
        std::fprintf(stderr, "%s failed (status %d)\n", command.c_str(), status);
    return written && status == 0;
}
