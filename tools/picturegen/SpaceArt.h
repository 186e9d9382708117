#pragma once
// The building blocks of the space pictures: sky, nebulae, stars, planets, suns, fire, lasers,
// debris and block lettering.
#include "Canvas.h"

#include <cstdint>
#include <string>
#include <vector>

// A vertical sky ramp.
void drawBackdrop(Canvas& canvas, Colour top, Colour bottom);
// Soft clouds of gas, added onto what is there; `scale` is the size of the largest billows.
void drawNebula(Canvas& canvas, uint32_t seed, Colour inner, Colour outer, float strength, float scale);
// Stars of several sizes and tints, the brightest with a halo.
void drawStars(Canvas& canvas, uint32_t seed, int count, float brightness);

struct PlanetLook {
    Colour deepSea, shallowSea, lowland, highland, ice, cloud, atmosphere;
    float seaLevel;   // noise height below which there is water; -2 for a dry world
    float cloudCover; // 0 none .. 1 overcast
    float seed;
    Colour cityLights; // glow of the night side, black for none
    Colour lava;       // glowing cracks, black for none
    int craters;
};

// Zedodovez, the home world: the story pictures and the sky boxes show the same planet.
// A function, so tables of other files may use it while they are being initialised.
const PlanetLook& homeWorldLook();

// Shades one point of a planet's disc: `q` runs from -1 to 1 across the disc, `edgeWidth` is one
// pixel in those units, `background` is what lies behind the disc.
class PlanetShader {
public:
    PlanetShader(const PlanetLook& look, Vec3 light, float spin);
    Colour shade(Vec2 q, float edgeWidth, Colour background) const;

    PlanetLook look;
    Vec3 sun;
    float spin;
    std::vector<Vec3> craterCentres;
    std::vector<float> craterSizes;
};

// A lit sphere; `light` points from the planet towards the sun (x right, y down, z to the viewer).
void drawPlanet(Canvas& canvas, Vec2 centre, float radius, const PlanetLook& look, Vec3 light,
                float spin = 0);
void drawSun(Canvas& canvas, Vec2 centre, float radius, Colour colour);
void drawExplosion(Canvas& canvas, Vec2 centre, float radius, uint32_t seed);
void drawLaserBolt(Canvas& canvas, Vec2 from, Vec2 to, Colour colour, float thickness = 0.006f);
void drawDebris(Canvas& canvas, uint32_t seed, Vec2 centre, float spread, int count, float size, bool hot);
// Capital letters T H O L M Z E D V and the full stop, `height` units tall, starting at `origin`
// (top left); returns the width used.
float drawLettering(Canvas& canvas, const std::string& text, Vec2 origin, float height, float thickness,
                    const Paint& paint, Colour glowColour);
float letteringWidth(const std::string& text, float height);
// A dark frame round the edges that pulls the eye to the centre.
void drawVignette(Canvas& canvas, float strength);
