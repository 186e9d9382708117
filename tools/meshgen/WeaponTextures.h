#pragma once
// The textures of the shots: the laser bolt atlases and the particle flare and spark.
#include <string>

void writeLaserTextures(const std::string& directory);
void writeParticleTextures(const std::string& directory);
