/*
 * Writes a Sound to disk through libsndfile, as MP3 when the format name ends in ".mp3" and as
 * 16-bit PCM WAV otherwise. saveSound opens the file, turns on clipping, sets a constant bitrate
 * for MP3, then writeFrames interleaves the channels and writes them in fixed-size blocks. Any
 * failure prints a message to stderr and returns false, and an opened file is always closed, its
 * close result counting toward success.
 */
#include "SoundFile.h"

#include <sndfile.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Constant 128 kbit/s: libsndfile spreads its compression level linearly over MPEG-1's 320 to
// 32 kbit/s.
const double kMp3CompressionLevel = (320.0 - 128.0) / (320.0 - 32.0);
// Frames per call to sf_writef_float; a stereo block holds twice as many floats.
const int kFramesPerWrite = 4096;

bool endsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

bool configureMp3(SNDFILE* file) {
    int mode = SF_BITRATE_MODE_CONSTANT;
    double level = kMp3CompressionLevel;
    sf_command(file, SFC_SET_BITRATE_MODE, &mode, sizeof mode);
    // The mode is read back, so an encoder that did not take constant bitrate counts as failure
    // before the level is set.
    return sf_command(file, SFC_GET_BITRATE_MODE, nullptr, 0) == SF_BITRATE_MODE_CONSTANT &&
           sf_command(file, SFC_SET_COMPRESSION_LEVEL, &level, sizeof level) == SF_TRUE;
}

bool writeFrames(SNDFILE* file, const Sound& sound) {
    const int channels = sound.stereo() ? 2 : 1;
    std::vector<float> block((size_t)kFramesPerWrite * channels);
    for (size_t first = 0; first < sound.frames(); first += kFramesPerWrite) {
        const size_t count = std::min(sound.frames() - first, (size_t)kFramesPerWrite);
        for (size_t i = 0; i < count; ++i) {
            // Interleaved layout: frame i occupies slots i*channels and, in stereo, i*channels+1.
            block[i * channels] = sound.left[first + i];
            if (channels == 2)
                block[i * channels + 1] = sound.right[first + i];
        }
        // A short write of any block ends the loop and reports failure.
        if (sf_writef_float(file, block.data(), (sf_count_t)count) != (sf_count_t)count)
            return false;
    }
    return true;
}

} // namespace

bool saveSound(const std::string& path, const std::string& format, const Sound& sound) {
    const bool mp3 = endsWith(format, ".mp3");
    SF_INFO info = {};
    info.samplerate = kSampleRate;
    info.channels = sound.stereo() ? 2 : 1;
    info.format = mp3 ? (SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III) : (SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file) {
        std::fprintf(stderr, "audiogen: cannot write %s: %s\n", path.c_str(), sf_strerror(nullptr));
        return false;
    }
    // Past full scale a sample is clipped, never wrapped round to the other side.
    sf_command(file, SFC_SET_CLIPPING, nullptr, SF_TRUE);
    // WAV needs no encoder setup, so only MP3 can fail here.
    bool written = !mp3 || configureMp3(file);
    written = written && writeFrames(file, sound);
    if (!written)
        std::fprintf(stderr, "audiogen: writing %s failed: %s\n", path.c_str(), sf_strerror(file));
    return sf_close(file) == 0 && written;
}
