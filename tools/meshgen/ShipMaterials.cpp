/*
 * Writes the ships' material script as text. Each side's canopy and insignia come first, then four
 * materials per design (Hull, Trim, Metal and Glow), under the same prefixes ShipParts uses to
 * name its parts. Paint colours are scaled by fixed ambient and diffuse shares. The whole script
 * is built in memory, then written in one go to the directory, and its path is returned.
 */
#include "ShipMaterials.h"

#include "ShipDesigns.h"
#include "ShipTextures.h"

#include <fstream>
#include <sstream>

// The missions light the ships with ambient light of 0.95 and two lamps far off to the sides:
// surfaces reflect little ambient light so that the lit flanks stand out from the tops.
static const float ambientShare = 0.62f;
static const float diffuseShare = 0.85f;
static const float hullSpecular = 0.35f;
static const int hullShininess = 30;
static const int bandDepthBias = 2; // bands and insignia lie just above the plating

// Prints the three channels scaled by share and drops alpha. For example, paint (0.5, 0.4, 0.2)
// with share 0.62 gives "0.31 0.248 0.124".
static std::string colour(const Ogre::ColourValue& c, float share) {
    std::ostringstream text;
    text << c.r * share << " " << c.g * share << " " << c.b * share;
    return text.str();
}

// extra is pasted into the pass before the texture unit, so it must be whole, indented lines
// ending in a newline, or "" for none.
static void writePlated(std::ostream& out, const std::string& name, const Ogre::ColourValue& paint,
                        const char* texture, const char* extra) {
    out << "material " << name << "\n{\n    technique\n    {\n        pass\n        {\n"
        << "            ambient " << colour(paint, ambientShare) << "\n"
        << "            diffuse " << colour(paint, diffuseShare) << "\n"
        << "            specular " << hullSpecular << " " << hullSpecular << " " << hullSpecular << " "
        << hullShininess << "\n"
        << extra << "            texture_unit\n            {\n                texture " << texture
        << "\n            }\n        }\n    }\n}\n\n";
}

static void writeGlow(std::ostream& out, const std::string& name, const Ogre::ColourValue& glow) {
    // The glow is unlit. The texture is multiplied by the design's glow colour, so its white core
    // takes that colour, and clamping keeps the square's edges from wrapping.
    out << "material " << name << "\n{\n    technique\n    {\n        pass\n        {\n"
        << "            lighting off\n"
        << "            texture_unit\n            {\n                texture " << NOZZLE_GLOW_TEXTURE << "\n"
        << "                tex_address_mode clamp\n"
        << "                colour_op_ex modulate src_texture src_manual " << colour(glow, 1.0f) << "\n"
        << "            }\n        }\n    }\n}\n\n";
}

static void writeSide(std::ostream& out, const SideLook& side) {
    const Ogre::ColourValue white = Ogre::ColourValue::White;
    out << "material " << side.materials << "/Canopy\n{\n    technique\n    {\n        pass\n        {\n"
        << "            ambient 0.8 0.8 0.8\n            diffuse 0.7 0.7 0.7\n"
        << "            specular 1 1 1 90\n            emissive 0.15 0.15 0.15\n"
        << "            texture_unit\n            {\n                texture " << side.canopyTexture
        << "\n            }\n        }\n    }\n}\n\n";
    // Insignia texels with alpha at or below 128 are discarded, which cuts out the round or
    // hexagonal mark. A depth bias of 3, one above the trim's 2, keeps the insignia drawn over
    // painted bands.
    out << "material " << side.materials << "/Insignia\n{\n    technique\n    {\n        pass\n        {\n"
        << "            ambient " << colour(white, ambientShare + 0.15f) << "\n"
        << "            diffuse " << colour(white, diffuseShare) << "\n"
        << "            alpha_rejection greater 128\n"
        << "            depth_bias " << bandDepthBias + 1 << "\n"
        << "            texture_unit\n            {\n                texture " << side.insigniaTexture << "\n"
        << "                tex_address_mode clamp\n            }\n        }\n    }\n}\n\n";
}

std::string writeShipMaterials(const std::string& directory) {
    std::ostringstream out;
    out << "// Written by meshgen from its ship designs: the plating, paint and glow of the nine ships.\n\n";
    writeSide(out, homeSide);
    writeSide(out, invaderSide);
    std::ostringstream bias;
    // The depth bias line is built once and reused for every design's Trim, so trim bands draw
    // over the hull plating just below them.
    bias << "            depth_bias " << bandDepthBias << "\n";
    for (size_t i = 0; i < shipDesignCount; ++i) {
        const ShipDesign& design = shipDesigns[i];
        const std::string prefix = materialPrefixOf(design);
        // All three plated materials of a ship share their side's panel texture and differ only in
        // paint colour.
        const char* plating = sideOf(design).panelTexture;
        writePlated(out, prefix + "/Hull", design.hull, plating, "");
        writePlated(out, prefix + "/Trim", design.trim, plating, bias.str().c_str());
        // Nozzle bells are open: their insides are seen from behind.
        writePlated(out, prefix + "/Metal", design.metal, plating, "            cull_hardware none\n");
        writeGlow(out, prefix + "/Glow", glowColourOf(design));
    }
    const std::string path = directory + "/" + SHIP_MATERIAL_SCRIPT;
    // The temporary stream writes the whole text and closes at the end of this statement.
    std::ofstream(path) << out.str();
    return path;
}
