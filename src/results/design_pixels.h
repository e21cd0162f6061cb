#pragma once
// The result windows are laid out in twips and use the pixel as their scale unit: a place of the
// design becomes pixels at the screen's twips per pixel.

#include "shared/modselka.h"

inline double DesignPixels(double twips)
{
    return twips / modSelka::gTwipsPerPixel;
}
