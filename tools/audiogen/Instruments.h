/*
 * Declares renderNote, which adds one note's sound into a Mix.
 */
#pragma once

#include "Mix.h"
#include "Score.h"

void renderNote(const Note& note, Mix& mix);
