#pragma once
// Writes canvases as PNG through the engine's image codec. The engine needs a root with the
// image codec plug-in loaded, but no render system and no window.
#include "Canvas.h"

#include <string>

namespace Ogre {
class LogManager;
class Root;
} // namespace Ogre

class PngWriter {
public:
    explicit PngWriter(const std::string& pluginDirectory);
    ~PngWriter();

    PngWriter(const PngWriter&) = delete;
    PngWriter& operator=(const PngWriter&) = delete;

    // Returns the size of the written file in bytes.
    long save(const Canvas& canvas, const std::string& path);

    Ogre::LogManager* log = nullptr;
    Ogre::Root* root = nullptr;
};
