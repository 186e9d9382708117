#include "ShipTextures.h"

#include "ShipDesigns.h"

#include <Ogre.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

// Plating tiles seamlessly: seams run along the left and top edges of every panel, so the tile's
// own edges carry them once.
static const Ogre::uint32 plateSize = 256;
static const Ogre::uint32 smallSize = 128;
static const Ogre::uint32 glowSize = 64;
static const int minPanel = 28; // texels; panels are split until smaller than twice this
static const int rivetStep = 6; // texels between rivets along a riveted seam
static const float seamDark = 0.42f;
static const float seamLight = 1.12f;

// A small deterministic generator, so every build draws the same textures.
struct Dice {
    uint32_t state;
    float next() {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) / 16777216.0f;
    }
};

static Ogre::ColourValue hex(unsigned value) {
    return Ogre::ColourValue(((value >> 16) & 0xff) / 255.0f, ((value >> 8) & 0xff) / 255.0f,
                             (value & 0xff) / 255.0f);
}

struct Plating {
    std::vector<float> shade; // plateSize * plateSize brightness, 1 is the paint itself

    Plating() : shade(plateSize * plateSize, 1.0f) {}
    float& at(int x, int y) {
        return shade[((y + plateSize) % plateSize) * plateSize + (x + plateSize) % plateSize];
    }
};

// Splits a rectangle into panels, each a little lighter or darker, seamed on its left and top.
static void drawPanels(Plating& plating, Dice& dice, int x0, int y0, int x1, int y1) {
    const int width = x1 - x0, height = y1 - y0;
    if (width >= 2 * minPanel || height >= 2 * minPanel) {
        const float cut = 0.3f + 0.4f * dice.next();
        if (width >= height) {
            const int x = x0 + static_cast<int>(width * cut);
            drawPanels(plating, dice, x0, y0, x, y1);
            drawPanels(plating, dice, x, y0, x1, y1);
        } else {
            const int y = y0 + static_cast<int>(height * cut);
            drawPanels(plating, dice, x0, y0, x1, y);
            drawPanels(plating, dice, x0, y, x1, y1);
        }
        return;
    }
    const float tone = 0.9f + 0.16f * dice.next();
    const bool riveted = dice.next() < 0.5f;
    const bool vented = dice.next() < 0.18f;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            plating.at(x, y) = tone;
    if (vented) {
        // A grille of short slots in the panel's middle.
        for (int y = y0 + height / 3; y < y1 - height / 3; y += 3)
            for (int x = x0 + width / 4; x < x1 - width / 4; ++x)
                plating.at(x, y) = seamDark;
    }
    for (int x = x0; x < x1; ++x) {
        plating.at(x, y0) = seamDark;
        plating.at(x, y0 + 1) = seamLight;
    }
    for (int y = y0; y < y1; ++y) {
        plating.at(x0, y) = seamDark;
        plating.at(x0 + 1, y) = seamLight;
    }
    if (!riveted)
        return;
    for (int x = x0 + rivetStep / 2; x < x1 - 2; x += rivetStep) {
        plating.at(x, y0 + 3) = seamDark * 1.4f;
        plating.at(x, y1 - 3) = seamDark * 1.4f;
    }
}

// The invaders' plates are scales: diamonds with a raised rib along each, darker at the lower edge.
static void drawScales(Plating& plating) {
    const int pitch = 32;
    for (int y = 0; y < static_cast<int>(plateSize); ++y)
        for (int x = 0; x < static_cast<int>(plateSize); ++x) {
            const int u = ((x + y) % pitch + pitch) % pitch;
            const int v = ((x - y) % pitch + pitch) % pitch;
            float shade = 0.82f + 0.22f * (static_cast<float>(u) / pitch);
            if (u < 2 || v < 2)
                shade = seamDark;
            else if (u < 3 || v < 3)
                shade = seamLight;
            else if (std::abs(v - pitch / 2) < 1)
                shade *= 1.1f;
            plating.at(x, y) = shade;
        }
}

static void addGrime(Plating& plating, Dice& dice) {
    // Soft blotches of wear, tiled: each is drawn wrapped around the tile's edges.
    const int blotches = 24;
    for (int i = 0; i < blotches; ++i) {
        const int cx = static_cast<int>(dice.next() * plateSize),
                  cy = static_cast<int>(dice.next() * plateSize);
        const float radius = 8.0f + 22.0f * dice.next();
        const float depth = 0.05f + 0.07f * dice.next();
        const int reach = static_cast<int>(radius);
        for (int y = -reach; y <= reach; ++y)
            for (int x = -reach; x <= reach; ++x) {
                const float d = std::sqrt(static_cast<float>(x * x + y * y)) / radius;
                if (d < 1.0f)
                    plating.at(cx + x, cy + y) *= 1.0f - depth * (1.0f - d * d);
            }
    }
}

static void savePlating(const Plating& plating, const std::string& path) {
    Ogre::Image image(Ogre::PF_BYTE_RGBA, plateSize, plateSize);
    for (Ogre::uint32 y = 0; y < plateSize; ++y)
        for (Ogre::uint32 x = 0; x < plateSize; ++x) {
            // Brightness above 1 is kept by storing plating at 80%: the materials make up for it.
            const float v = std::clamp(plating.shade[y * plateSize + x] * 0.8f, 0.0f, 1.0f);
            image.setColourAt(Ogre::ColourValue(v, v, v, 1.0f), x, y, 0);
        }
    image.save(path);
}

static void writePlating(const std::string& directory) {
    Plating home;
    Dice homeDice{7u};
    drawPanels(home, homeDice, 0, 0, plateSize, plateSize);
    addGrime(home, homeDice);
    savePlating(home, directory + "/" + homeSide.panelTexture);

    Plating invader;
    Dice invaderDice{31u};
    drawScales(invader);
    addGrime(invader, invaderDice);
    savePlating(invader, directory + "/" + invaderSide.panelTexture);
}

// Centred coordinates of a texel of a square texture, -1 to 1, y up.
static Ogre::Vector2 centred(Ogre::uint32 x, Ogre::uint32 y, Ogre::uint32 size) {
    return Ogre::Vector2((x + 0.5f) / size * 2.0f - 1.0f, 1.0f - (y + 0.5f) / size * 2.0f);
}

// Glass: a sky reflection high up fading into depth, a bright sheen across, and frame bars.
static void writeCanopy(const std::string& path, const Ogre::ColourValue& sky, const Ogre::ColourValue& deep,
                        const Ogre::ColourValue& frame) {
    Ogre::Image image(Ogre::PF_BYTE_RGBA, smallSize, smallSize);
    for (Ogre::uint32 y = 0; y < smallSize; ++y)
        for (Ogre::uint32 x = 0; x < smallSize; ++x) {
            const Ogre::Vector2 p = centred(x, y, smallSize);
            const float height = (p.y + 1.0f) * 0.5f;
            Ogre::ColourValue colour = deep + (sky - deep) * (height * height);
            const float sheen = std::max(0.0f, 1.0f - std::abs(p.x + p.y * 0.6f - 0.3f) * 8.0f);
            colour += Ogre::ColourValue::White * (sheen * 0.45f);
            const float bar = std::min(std::abs(std::fmod(p.x + 1.0f, 0.5f) - 0.25f), 1.0f);
            if (bar > 0.235f)
                colour = frame;
            colour.saturate();
            colour.a = 1.0f;
            image.setColourAt(colour, x, y, 0);
        }
    image.save(path);
}

// The home world's roundel: ice-white rim, deep sea, the shallows and a green land under the
// amber lights of its cities.
static void writeHomeInsignia(const std::string& path) {
    Ogre::Image image(Ogre::PF_BYTE_RGBA, smallSize, smallSize);
    for (Ogre::uint32 y = 0; y < smallSize; ++y)
        for (Ogre::uint32 x = 0; x < smallSize; ++x) {
            const Ogre::Vector2 p = centred(x, y, smallSize);
            const float r = p.length();
            Ogre::ColourValue colour = hex(0xf4f8ff);
            if (r < 0.8f)
                colour = hex(0x0a2a6a);
            if (r < 0.6f)
                colour = hex(0x1a8aa0);
            // The land: a crescent of the disc, lit from the upper left.
            if (r < 0.6f && (p - Ogre::Vector2(0.22f, -0.18f)).length() > 0.5f)
                colour = hex(0x2f8a3a);
            if ((p - Ogre::Vector2(-0.25f, 0.2f)).length() < 0.1f)
                colour = hex(0xffc870);
            colour.a = r < 0.97f ? 1.0f : 0.0f;
            image.setColourAt(colour, x, y, 0);
        }
    image.save(path);
}

// The invaders' mark: a red three-clawed sign on a black shield.
static void writeInvaderInsignia(const std::string& path) {
    Ogre::Image image(Ogre::PF_BYTE_RGBA, smallSize, smallSize);
    for (Ogre::uint32 y = 0; y < smallSize; ++y)
        for (Ogre::uint32 x = 0; x < smallSize; ++x) {
            const Ogre::Vector2 p = centred(x, y, smallSize);
            const float r = p.length();
            // A hexagonal shield.
            float hexRadius = 0.0f;
            for (int side = 0; side < 3; ++side) {
                const float angle = Ogre::Math::PI * side / 3.0f;
                hexRadius = std::max(hexRadius, std::abs(p.x * std::cos(angle) + p.y * std::sin(angle)));
            }
            Ogre::ColourValue colour = hex(0x1c1820);
            if (hexRadius > 0.84f)
                colour = hex(0x9b1020);
            // Three claws swept round the centre.
            const float angle = std::atan2(p.y, p.x);
            const float claw = std::cos(3.0f * (angle + r * 1.6f));
            if (claw > 0.55f && r > 0.12f && r < 0.72f)
                colour = hex(0xe03020);
            if (r < 0.14f)
                colour = hex(0xffb040);
            colour.a = hexRadius < 0.93f ? 1.0f : 0.0f;
            image.setColourAt(colour, x, y, 0);
        }
    image.save(path);
}

// White-hot core, a bright ring where the bell's lip catches the flame, dark at the corners; the
// materials tint it.
static void writeNozzleGlow(const std::string& path) {
    Ogre::Image image(Ogre::PF_BYTE_RGBA, glowSize, glowSize);
    for (Ogre::uint32 y = 0; y < glowSize; ++y)
        for (Ogre::uint32 x = 0; x < glowSize; ++x) {
            const float r = centred(x, y, glowSize).length();
            const float core = std::pow(std::max(0.0f, 1.0f - r / 0.55f), 1.5f);
            const float ring = std::max(0.0f, 1.0f - std::abs(r - 0.8f) * 6.0f) * 0.6f;
            const float body = std::max(0.0f, 1.0f - r) * 0.5f;
            const float v = std::min(1.0f, core + ring + body);
            image.setColourAt(Ogre::ColourValue(v, v, v, 1.0f), x, y, 0);
        }
    image.save(path);
}

void writeShipTextures(const std::string& directory) {
    writePlating(directory);
    writeCanopy(directory + "/" + homeSide.canopyTexture, hex(0x9fd8ff), hex(0x0b1a30), hex(0x39414c));
    writeCanopy(directory + "/" + invaderSide.canopyTexture, hex(0xff5a3a), hex(0x1a0406), hex(0x120e14));
    writeHomeInsignia(directory + "/" + homeSide.insigniaTexture);
    writeInvaderInsignia(directory + "/" + invaderSide.insigniaTexture);
    writeNozzleGlow(directory + "/" + NOZZLE_GLOW_TEXTURE);
}
