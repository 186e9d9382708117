#pragma once
// Every picture the generator makes: the material that shows it, its file, how the material
// blends it and how to draw it. The material script is written from the same table.
#include "Canvas.h"

#include <functional>
#include <string>
#include <vector>

enum class PictureLook {
    Opaque,  // story pictures and portraits: cover what lies behind
    Overlay, // HUD pictures with see-through parts: alpha blended
    Glow,    // particle light: added to what lies behind
    Blast,   // fire turning to smoke: premultiplied, adds light and hides what lies behind
};

struct Picture {
    std::string material;
    std::string file;
    int width;
    int height;
    PictureLook look;
    std::function<void(Canvas& canvas)> draw;
};

// The dialog board's pictures, the portraits and their smiles.
const std::vector<Picture>& boardPictures();
// Everything the mission HUD shows besides the portraits (Hud.cpp).
const std::vector<Picture>& hudPictures();
// The particle textures of thrusters, dust and explosions (Effects.cpp).
const std::vector<Picture>& effectPictures();
// All of them, in that order.
std::vector<Picture> allPictures();

// A canvas of the picture's size, transparent unless the picture is opaque.
Canvas canvasFor(const Picture& picture);
