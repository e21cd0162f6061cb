#pragma once
// Positions in a scale unit turned into whole pixels: twips are divided by the twips per pixel and
// rounded half-even, so that 1095 twips are 73 pixels at 15 and 91 at 12.

#include <cmath>

#include "toolkit/runtime/vb_math.h"

namespace tk {

inline int UnitsToPixels(double units, double pixelsPerUnit)
{
    const double unitsPerPixel = 1.0 / pixelsPerUnit;
    const double whole = std::nearbyint(unitsPerPixel);
    if (pixelsPerUnit < 1.0 && std::abs(unitsPerPixel - whole) < 1e-9)
        return RoundHalfEven(units / whole);
    return RoundHalfEven(units * pixelsPerUnit);
}

}  // namespace tk
