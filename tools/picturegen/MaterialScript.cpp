/*
 * Builds the text of a material script, with one material block per picture. Each block is a
 * single unlit pass with depth writes off and a clamped texture taken from the picture's file.
 * Only the blend line varies, and it is left out when blendingOf returns null.
 */
#include "MaterialScript.h"

#include <sstream>

namespace {

// Every picture is unlit and clamped, and never writes depth: overlays and particles draw them
// over the scene. Only the blending differs.
const char* blendingOf(PictureLook look) {
    switch (look) {
    case PictureLook::Overlay:
        return "alpha_blend";
    case PictureLook::Glow:
        return "add";
    case PictureLook::Blast:
        // Adds the source and scales the destination by one minus source alpha, which suits
        // colours already multiplied by their alpha.
        return "one one_minus_src_alpha";
    case PictureLook::Opaque:
        break;
    }
    return nullptr;
}

void writeBlock(std::ostringstream& out, const Picture& picture) {
    out << "material " << picture.material << "\n"
        << "{\n"
        << "    technique\n"
        << "    {\n"
        << "        pass\n"
        << "        {\n"
        << "            lighting off\n"
        << "            depth_write off\n";
    // Opaque, the only look with no blending string, gets no scene_blend line at all.
    if (const char* blending = blendingOf(picture.look))
        out << "            scene_blend " << blending << "\n";
    out << "            texture_unit\n"
        << "            {\n"
        << "                texture " << picture.file << "\n"
        << "                tex_address_mode clamp\n"
        << "            }\n"
        << "        }\n"
        << "    }\n"
        << "}\n";
}

} // namespace

std::string materialScript(const std::vector<Picture>& pictures) {
    std::ostringstream out;
    out << "// Written by picturegen from its picture table; edit the table, not this file.\n";
    for (const Picture& picture : pictures) {
        out << "\n";
        writeBlock(out, picture);
    }
    return out.str();
}
