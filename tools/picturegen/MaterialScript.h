#pragma once
// The engine's material script for the generated pictures, one block per picture, written from
// the same table that draws them.
#include "Pictures.h"

#include <string>
#include <vector>

const char* const kMaterialScriptFile = "pictures.material";

std::string materialScript(const std::vector<Picture>& pictures);
