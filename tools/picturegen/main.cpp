// picturegen OUTPUT_DIR [NAME_PART]: draws every story picture, HUD picture, particle texture and
// sky box into OUTPUT_DIR, or only those whose material or file name contains NAME_PART, and
// writes the material script of all the pictures beside them.
// picturegen --icons THEME_DIR NAME: draws the game's icon at every size into THEME_DIR, laid
// out as an icon theme (THEME_DIR/256x256/apps/NAME.png and so on).
#include "Icon.h"
#include "MaterialScript.h"
#include "Pictures.h"
#include "PngWriter.h"
#include "SkyBox.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

static int drawIcons(const std::string& themeFolder, const std::string& name) {
    PngWriter writer(PICTUREGEN_PLUGIN_DIR);
    for (int i = 0; i < kIconSizeCount; ++i) {
        const int size = kIconSizes[i];
        const std::string path = iconPath(themeFolder, size, name);
        std::error_code error;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
        if (error) {
            std::fprintf(stderr, "picturegen: cannot make the folder of %s: %s\n", path.c_str(),
                         error.message().c_str());
            return 1;
        }
        Canvas canvas(size, size, true);
        drawIcon(canvas);
        writer.save(canvas, path);
    }
    return 0;
}

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "--icons")
        return drawIcons(argv[2], argv[3]);
    if (argc < 2) {
        std::fprintf(stderr,
                     "usage: picturegen OUTPUT_DIR [NAME_PART] | picturegen --icons THEME_DIR NAME\n");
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
