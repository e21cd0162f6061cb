#pragma once
// Colour values of the original platform: 0x00BBGGRR, red in the low byte. A high byte of 0x02 marks
// the palette-relative form of the same colour.

#include <cstdint>

#include <QColor>

namespace tk {

inline QColor ToQColor(uint32_t vbColor)
{
    return QColor(int(vbColor & 0xFF), int((vbColor >> 8) & 0xFF), int((vbColor >> 16) & 0xFF));
}

inline uint32_t FromQColor(const QColor& color)
{
    return uint32_t(color.red()) | uint32_t(color.green()) << 8 | uint32_t(color.blue()) << 16;
}

}  // namespace tk
