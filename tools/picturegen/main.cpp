// picturegen OUTPUT_DIR [NAME_PART]: draws every story picture, HUD picture, particle texture and
// sky box into OUTPUT_DIR, or only those whose material or file name contains NAME_PART, and
// writes the material script of all the pictures beside them.
#include "MaterialScript.h"
#include "Pictures.h"
#include "PngWriter.h"
#include "SkyBox.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: picturegen OUTPUT_DIR [NAME_PART]\n");
        return 2;
    }
    const std::string directory = argv[1];
    const std::string only = argc > 2 ? argv[2] : "";
    auto wanted = [&only](const std::string& a, const std::string& b) {
        return only.empty() || a.find(only) != std::string::npos || b.find(only) != std::string::npos;
    };
    const auto start = std::chrono::steady_clock::now();
    PngWriter writer(PICTUREGEN_PLUGIN_DIR);
    long totalBytes = 0;
    int files = 0;
    const std::vector<Picture> pictures = allPictures();
    for (const Picture& picture : pictures) {
        if (!wanted(picture.material, picture.file))
            continue;
        Canvas canvas = canvasFor(picture);
        picture.draw(canvas);
        totalBytes += writer.save(canvas, directory + "/" + picture.file);
        ++files;
    }
    for (const SkyBox& sky : skyBoxes()) {
        if (!wanted(sky.material, sky.texture))
            continue;
        for (int face = 0; face < kCubeFaces; ++face) {
            Canvas canvas(kSkyFaceSize, kSkyFaceSize);
            drawSkyFace(canvas, sky, face);
            totalBytes += writer.save(canvas, directory + "/" + skyFaceFile(sky, face));
            ++files;
        }
    }
    const std::string scriptPath = directory + "/" + kMaterialScriptFile;
    std::ofstream script(scriptPath, std::ios::binary);
    script << materialScript(pictures);
    if (!script) {
        std::fprintf(stderr, "picturegen: cannot write %s\n", scriptPath.c_str());
        return 1;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("picturegen: %d files, %.1f MB, %.1f s\n", files, totalBytes / 1048576.0, seconds);
    return 0;
}
