#pragma once
// Colour values of the original platform: 0x00BBGGRR, red in the low byte. A high byte of 0x02 marks
// the palette-relative form of the same colour; a high byte of 0x80 names a system colour
// (0x8000000F is the button face), taken from the application's palette.

#include <cstdint>

#include <QColor>

namespace tk {

inline constexpr uint32_t vbButtonFace = 0x8000000F;

// The colour of a system colour value (0x800000nn).
QColor SystemColor(uint32_t vbColor);

inline QColor ToQColor(uint32_t vbColor)
{
    if ((vbColor & 0xFF000000u) == 0x80000000u)
        return SystemColor(vbColor);
    return QColor(int(vbColor & 0xFF), int((vbColor >> 8) & 0xFF), int((vbColor >> 16) & 0xFF));
}

inline uint32_t FromQColor(const QColor& color)
{
    return uint32_t(color.red()) | uint32_t(color.green()) << 8 | uint32_t(color.blue()) << 16;
}

}  // namespace tk
