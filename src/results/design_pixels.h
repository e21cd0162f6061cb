#pragma once
// The result windows are laid out in twips and use the pixel as their scale unit: a place of the
// design becomes pixels at the screen's twips per pixel.

#include "shared/modselka.h"
#include "toolkit/controls/control.h"

namespace DesignPixels {

inline double FromTwips(double twips)
{
    return twips / modSelka::gTwipsPerPixel;
}

// Places a control of a pixel-scaled window where the design puts it, given in twips.
inline void Move(tk::Control& control, double left, double top)
{
    control.Move(FromTwips(left), FromTwips(top));
}

inline void Move(tk::Control& control, double left, double top, double width, double height)
{
    control.Move(FromTwips(left), FromTwips(top), FromTwips(width), FromTwips(height));
}

}  // namespace DesignPixels
