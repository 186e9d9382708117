/*
 * Wraps the engine's image codec to write canvases as PNG files. The constructor sets up a log and
 * a root with the codec plug-in; save converts a canvas and reports the file's size.
 */
#include "PngWriter.h"

#include <Ogre.h>

#include <cstring>
#include <fstream>

PngWriter::PngWriter(const std::string& pluginDirectory) {
    // Made before the root, so the root uses this log.
    log = new Ogre::LogManager();
    log->createLog("picturegen.log", true, false, true);
    root = new Ogre::Root("", "", "");
    root->loadPlugin(pluginDirectory + "/Codec_STBI");
}

PngWriter::~PngWriter() {
    delete root;
    delete log;
}

long PngWriter::save(const Canvas& canvas, const std::string& path) {
    Ogre::Image image(canvas.transparent ? Ogre::PF_BYTE_RGBA : Ogre::PF_BYTE_RGB, canvas.width,
                      canvas.height);
    const std::vector<unsigned char> bytes = canvas.toBytes();
    std::memcpy(image.getData(), bytes.data(), bytes.size());
    image.save(path);
    std::ifstream written(path, std::ios::binary | std::ios::ate);
    return static_cast<long>(written.tellg());
}
