#include "WeaponTextures.h"

#include <Ogre.h>

#include <algorithm>
#include <cmath>

// Everything here is drawn for additive blending: black is clear, and colour adds light.

static float smoothStep(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// A glow by its distance from the centre (0 at the centre, 1 at the edge): a white-hot core
// inside a coloured halo.
static Ogre::ColourValue glowAt(float distance, const Ogre::ColourValue& tint) {
    const float coreEdge = 0.3f;
    const float haloFalloff = 2.0f;
    const float core = 1.0f - smoothStep(0.0f, coreEdge, distance);
    const float halo = std::pow(std::max(0.0f, 1.0f - distance), haloFalloff);
    Ogre::ColourValue colour = tint * halo + Ogre::ColourValue::White * core;
    colour.saturate();
    colour.a = std::max(core, halo);
    return colour;
}

// Laser bolt atlas: the left half is the bolt, a capsule along the texture's height; the top
// square of the right half is the round glow seen end-on.
struct LaserColour {
    const char* fileName;
    Ogre::ColourValue tint;
};

static const LaserColour laserColours[] = {
    {"laserBolt1.png", Ogre::ColourValue(1.0f, 0.22f, 0.12f)}, // red
    {"laserBolt3.png", Ogre::ColourValue(0.25f, 1.0f, 0.3f)},  // green
    {"laserBolt4.png", Ogre::ColourValue(0.25f, 0.55f, 1.0f)}, // blue
};

static const Ogre::uint32 boltAtlasWidth = 128;
static const Ogre::uint32 boltAtlasHeight = 256;
static const Ogre::uint32 boltColumns = boltAtlasWidth / 2;
static const float boltStraightPart = 0.75f; // of the bolt's length at full strength

static void writeLaserAtlas(const std::string& directory, const LaserColour& laser) {
    Ogre::Image image(Ogre::PF_BYTE_RGBA, boltAtlasWidth, boltAtlasHeight);
    for (Ogre::uint32 y = 0; y < boltAtlasHeight; ++y) {
        for (Ogre::uint32 x = 0; x < boltAtlasWidth; ++x) {
            float distance = 1.0f;
            if (x < boltColumns) {
                const float across = std::abs((x + 0.5f) / boltColumns * 2.0f - 1.0f);
                const float along = std::abs((y + 0.5f) / boltAtlasHeight * 2.0f - 1.0f);
                const float pastStraight =
                    std::max(0.0f, along - boltStraightPart) / (1.0f - boltStraightPart);
                distance = std::sqrt(across * across + pastStraight * pastStraight);
            } else if (y < boltColumns) {
                const float dx = (x - boltColumns + 0.5f) / boltColumns * 2.0f - 1.0f;
                const float dy = (y + 0.5f) / boltColumns * 2.0f - 1.0f;
                distance = std::sqrt(dx * dx + dy * dy);
            }
            image.setColourAt(glowAt(std::min(distance, 1.0f), laser.tint), x, y, 0);
        }
    }
    image.save(directory + "/" + laser.fileName);
}

void writeLaserTextures(const std::string& directory) {
    for (const LaserColour& laser : laserColours)
        writeLaserAtlas(directory, laser);
}

static const Ogre::uint32 particleTextureSize = 64;
static const float flareFalloff = 1.6f;
static const float sparkCoreFalloff = 5.0f;
static const float sparkRayWidth = 0.06f;  // of the texture's half size
static const float sparkRayFalloff = 1.5f; // along the ray

// Centred coordinates of a texel, -1 to 1.
static Ogre::Vector2 centred(Ogre::uint32 x, Ogre::uint32 y) {
    return Ogre::Vector2((x + 0.5f) / particleTextureSize * 2.0f - 1.0f,
                         (y + 0.5f) / particleTextureSize * 2.0f - 1.0f);
}

static void writeGrey(Ogre::Image& image, Ogre::uint32 x, Ogre::uint32 y, float value) {
    const float v = std::clamp(value, 0.0f, 1.0f);
    image.setColourAt(Ogre::ColourValue(v, v, v, v), x, y, 0);
}

// A soft round flare, white: the particle colour tints it.
static void writeFlare(const std::string& directory) {
    Ogre::Image image(Ogre::PF_BYTE_RGBA, particleTextureSize, particleTextureSize);
    for (Ogre::uint32 y = 0; y < particleTextureSize; ++y) {
        for (Ogre::uint32 x = 0; x < particleTextureSize; ++x) {
            const float distance = std::min(centred(x, y).length(), 1.0f);
            writeGrey(image, x, y, std::pow(1.0f - distance, flareFalloff));
        }
    }
    image.save(directory + "/weaponFlare.png");
}

// A spark: a hot point with four thin rays, a glint when small and a flash when large.
static void writeSpark(const std::string& directory) {
    Ogre::Image image(Ogre::PF_BYTE_RGBA, particleTextureSize, particleTextureSize);
    for (Ogre::uint32 y = 0; y < particleTextureSize; ++y) {
        for (Ogre::uint32 x = 0; x < particleTextureSize; ++x) {
            const Ogre::Vector2 p = centred(x, y);
            const float distance = std::min(p.length(), 1.0f);
            const float core = std::pow(1.0f - distance, sparkCoreFalloff);
            const float horizontalRay = (1.0f - smoothStep(0.0f, sparkRayWidth, std::abs(p.y))) *
                                        std::pow(std::max(0.0f, 1.0f - std::abs(p.x)), sparkRayFalloff);
            const float verticalRay = (1.0f - smoothStep(0.0f, sparkRayWidth, std::abs(p.x))) *
                                      std::pow(std::max(0.0f, 1.0f - std::abs(p.y)), sparkRayFalloff);
            writeGrey(image, x, y, core + horizontalRay + verticalRay);
        }
    }
    image.save(directory + "/weaponSpark.png");
}

void writeParticleTextures(const std::string& directory) {
    writeFlare(directory);
    writeSpark(directory);
}
