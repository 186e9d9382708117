#pragma once
// Pieces the effects are built from.

#include "Dsp.h"

#include <cstdint>
#include <vector>

std::vector<float> silence(double seconds);
double timeOf(int frame);
// Exponential glide from one value to another over the given time, holding after it.
double glide(double from, double to, double t, double seconds);
Sound mono(std::vector<float> samples);

// Sparse clicks of filtered noise whose density thins out: burning debris and sparks. A higher
// tone lifts the clicks from embers towards bright sparks.
void addCrackle(std::vector<float>& out, double start, double seconds, double density, float level,
                uint32_t seed, double toneHz = 3500.0);
