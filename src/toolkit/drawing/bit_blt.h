#pragma once
// Block transfers between images that stand for device contexts, with a raster operation.

#include <cstdint>
#include <initializer_list>

#include <QImage>

namespace tk {

// A device context stands for an image.
using HDC = QImage*;

inline constexpr uint32_t SRCCOPY = 0x00CC0020;
inline constexpr uint32_t SRCAND = 0x008800C6;
inline constexpr uint32_t SRCINVERT = 0x00660046;

// Copies a w x h block with SRCCOPY, SRCAND or SRCINVERT, clipped to both images. Allocates nothing.
bool BitBlt(HDC destination, int x, int y, int width, int height, const QImage* source, int sourceX, int sourceY,
            uint32_t rasterOperation);

// Whether BitBlt takes the image: 32 bits per pixel.
bool Blittable(const QImage* image);
// Whether a copy of opaque 32-bit RGB pixels into the image shows them as they are: an RGB image of
// 32 bits, with or without alpha, not scaled.
bool ShowsCopiedPixels(const QImage& image);

// Where a block lies in one of the images that a transfer touches.
struct Placement {
    const QImage* image;
    int x;
    int y;
};

// Shrinks a width x height block to its part that lies inside every image, moving each placement
// along; false when nothing is left.
bool ClipBlock(int& width, int& height, std::initializer_list<Placement*> placements);

}  // namespace tk
