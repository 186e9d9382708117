#pragma once
// Writes the ships' material script next to their meshes and textures, from the designs table:
// every colour and texture a ship's materials name has its home there.
#include <string>

const char* const SHIP_MATERIAL_SCRIPT = "ships.material";

// Returns the script's path.
std::string writeShipMaterials(const std::string& directory);
