// Textures of the ships' particle effects: the engine glow, the space dust streaking past and
// the puff that every explosion is made of. Particles tint them, so they are drawn white.
#include "Pictures.h"

#include "Noise.h"
#include "ships/ShipTypes.h"

#include <cmath>

namespace {

const char* const kDustMaterial = "Tholm/SpaceDust";
const char* const kBlastMaterial = "Tholm/Blast";

const int kFlareSize = 64;
const int kDustWidth = 16;
const int kDustHeight = 128;
const int kBlastSize = 128;

const Colour kWhite(1, 1, 1);

// A hot core in a soft halo, black at the border so that no square edge shows when added.
void drawFlare(Canvas& canvas) {
    const Vec2 centre(0.5f, 0.5f);
    canvas.glow(centre, 0.16f, kWhite, 0.45f);
    canvas.glow(centre, 0.05f, kWhite, 0.35f);
}

// A thin line of light along the picture, brightest at its head (the top, where the particle
// is going) and fading out along its tail.
void drawDustStreak(Canvas& canvas) {
    const float length = static_cast<float>(canvas.height) / canvas.width;
    for (int y = 0; y < canvas.height; ++y)
        for (int x = 0; x < canvas.width; ++x) {
            const float across = ((x + 0.5f) / canvas.width - 0.5f) / 0.18f;
            const float along = (y + 0.5f) / canvas.width / length;
            const float head = smoothstep(0.0f, 0.12f, along);
            const float tail = 1 - smoothstep(0.25f, 1.0f, along);
            const float light = std::exp(-across * across) * head * tail;
            const int index = y * canvas.width + x;
            canvas.pixels[index] = kWhite * light;
            canvas.coverage[index] = light;
        }
}

// A billowing ball: dense in the middle, ragged at the edge. Premultiplied, so the particle's
// colour decides whether it glows like fire or hides the stars like smoke.
void drawBlastPuff(Canvas& canvas) {
    const float kSeed = 7.3f;
    for (int y = 0; y < canvas.height; ++y)
        for (int x = 0; x < canvas.width; ++x) {
            const Vec2 p((x + 0.5f) / canvas.width, (y + 0.5f) / canvas.width);
            const Vec2 q = (p - Vec2(0.5f, 0.5f)) * 2.0f;
            const float billow = fbm2(q.x * 2.2f, q.y * 2.2f, kSeed, 4);
            const float edge = 0.82f + 0.16f * billow;
            const float body = 1 - smoothstep(0.25f * edge, edge, q.length());
            const float density = clamp01(body * (0.8f + 0.35f * billow));
            const int index = y * canvas.width + x;
            canvas.pixels[index] = kWhite * density;
            canvas.coverage[index] = density;
        }
}

} // namespace

const std::vector<Picture>& effectPictures() {
    static const std::vector<Picture> table = {
        {THRUSTER_MATERIAL, "effect_flare.png", kFlareSize, kFlareSize, PictureLook::Glow, drawFlare},
        {kDustMaterial, "effect_dust.png", kDustWidth, kDustHeight, PictureLook::Glow, drawDustStreak},
        {kBlastMaterial, "effect_blast.png", kBlastSize, kBlastSize, PictureLook::Blast, drawBlastPuff},
    };
    return table;
}
