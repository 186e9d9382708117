#pragma once
// Every picture the generator makes: the material that shows it, its file and how to draw it.
#include "Canvas.h"

#include <string>
#include <vector>

struct Picture {
    std::string material;
    std::string file;
    int size;
    void (*draw)(Canvas& canvas);
};

const std::vector<Picture>& boardPictures();
