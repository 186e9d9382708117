#include "Icon.h"

#include "Ships.h"
#include "SpaceArt.h"

#include <algorithm>
#include <cmath>
#include <string>

const int kIconSizes[] = {256, 128, 64, 48, 32};
const int kIconSizeCount = sizeof(kIconSizes) / sizeof(kIconSizes[0]);

namespace {

const float kTileMargin = 0.04f; // the theme's icons leave a little air round the tile
const float kTileCorner = 0.18f;
const uint32_t kSkySeed = 191;           // the raptor picture's sky, so the icon and the board match
const float kStarsPerPixel = 1.0f / 900; // a star field as dense at every size

float roundedSquareDistance(Vec2 p, float margin, float corner) {
    const Vec2 centre(0.5f, 0.5f);
    const float half = 0.5f - margin - corner;
    const Vec2 d(std::fabs(p.x - centre.x) - half, std::fabs(p.y - centre.y) - half);
    const Vec2 outside(std::max(d.x, 0.0f), std::max(d.y, 0.0f));
    return outside.length() + std::min(std::max(d.x, d.y), 0.0f) - corner;
}

void drawScene(Canvas& scene) {
    drawBackdrop(scene, rgb(0x0a2452), rgb(0x010510));
    drawNebula(scene, kSkySeed, rgb(0x3a7aff), rgb(0x1d3d80), 0.45f, 0.5f);
    const int stars = std::max(8, static_cast<int>(scene.width * scene.height * kStarsPerPixel));
    drawStars(scene, kSkySeed, stars, 1.0f);
    // The home world's rim low on the tile: the fighter defends it.
    drawPlanet(scene, Vec2(0.12f, 1.05f), 0.42f, homeWorldLook(), Vec3(0.5f, -0.8f, 0.4f), 0.6f);
    drawShip(scene, ShipKind::Raptor, Vec2(0.53f, 0.47f), 0.36f, 0.62f, 2.0f);
}

} // namespace

void drawIcon(Canvas& canvas) {
    Canvas scene(canvas.width, canvas.height);
    drawScene(scene);
    auto sample = [&scene](Vec2 p) {
        const int x = std::min(scene.width - 1, std::max(0, static_cast<int>(p.x * scene.width)));
        const int y = std::min(scene.height - 1, std::max(0, static_cast<int>(p.y * scene.width)));
        return scene.at(x, y);
    };
    auto tile = [](Vec2 p) { return roundedSquareDistance(p, kTileMargin, kTileCorner); };
    canvas.fillDistance(Vec2(0, 0), Vec2(1, 1), tile, sample, 1, 0, Blend::Normal);
    // A lit rim keeps the dark tile apart from a dark menu.
    const float rim = std::max(canvas.pixelSize(), 0.012f);
    auto rimDistance = [&tile, rim](Vec2 p) { return std::fabs(tile(p) + rim / 2) - rim / 2; };
    canvas.fillDistance(Vec2(0, 0), Vec2(1, 1), rimDistance, solid(rgb(0x6fa8ff)), 0.7f, 0, Blend::Normal);
}

std::string iconPath(const std::string& themeFolder, int size, const std::string& name) {
    const std::string side = std::to_string(size);
    return themeFolder + "/" + side + "x" + side + "/apps/" + name + ".png";
}
