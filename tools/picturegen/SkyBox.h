#pragma once
// Cube-map sky boxes of deep space. Every face pixel is drawn from its direction in space, so
// the faces meet without seams.
#include "Canvas.h"
#include "SpaceArt.h"

#include <cstdint>
#include <string>
#include <vector>

const int kCubeFaces = 6;
const int kSkyFaceSize = 512;

struct SkyBox {
    std::string material;
    std::string texture; // the cube's name: faces are name_fr.png and so on
    Colour deep;         // empty space
    Colour nebulaA, nebulaB;
    float nebulaStrength;
    float dust; // dark lanes across the clouds, 0 none
    int stars;
    Vec3 galaxyPole; // the star band lies across this axis
    Vec3 sunDirection;
    Colour sunColour;
    float sunSize; // radians; 0 for no sun
    Vec3 planetDirection;
    float planetSize; // radians; 0 for no planet
    PlanetLook planet;
    uint32_t seed;
};

const std::vector<SkyBox>& skyBoxes();

// Face order and file suffixes of the engine's cube maps: _fr _bk _lf _rt _up _dn.
std::string skyFaceFile(const SkyBox& sky, int face);
// The direction through a face pixel; a and b run from -1 to 1 across and down the face.
Vec3 cubeFaceDirection(int face, float a, float b);
void drawSkyFace(Canvas& canvas, const SkyBox& sky, int face);
