#pragma once
// Turns an icon picture (opaque or fully transparent pixels) into a palette image with a mask,
// as the 256-colour and 16-colour images of an icon file hold them.

#include <QImage>
#include <QList>
#include <QRgb>

#include <cstdint>
#include <vector>

struct IndexedIcon {
    int size = 0;
    int bitsPerPixel = 8;
    QList<QRgb> palette;           // 2^bitsPerPixel entries
    std::vector<uint8_t> indices;  // row by row from the top; transparent pixels use index 0 (black)
    std::vector<bool> transparent;
};

class IconPalette {
public:
    // An adaptive palette of at most 256 colours (median cut when the picture has more).
    static IndexedIcon Adaptive256(const QImage& picture);

    // The sixteen standard colours, nearest match.
    static IndexedIcon Standard16(const QImage& picture);

    // The palette image back as a picture, to look at.
    static QImage ToImage(const IndexedIcon& icon);

private:
    static IndexedIcon Mapped(const QImage& picture, const QList<QRgb>& palette, int bitsPerPixel);
};
