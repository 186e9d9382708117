#pragma once
// The ships' textures: plating for each side, canopy glass, insignia and the nozzle glow.
#include <string>

const char* const NOZZLE_GLOW_TEXTURE = "shipNozzle.png";

void writeShipTextures(const std::string& directory);
