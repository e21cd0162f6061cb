/*
 * Copies or combines blocks of 32-bit pixels directly in memory. BitBlt checks the images, lets
 * ClipBlock cut the block to both of them, and then hands the rows to a copy or a per-pixel
 * operation. The row helpers check no bounds and rely on that clipping. Source and destination may
 * be the same image with overlapping blocks, which is why the order of rows and pixels matters.
 */
#include "toolkit/drawing/bit_blt.h"

#include <algorithm>
#include <cstring>

namespace tk {
namespace {

// Sets the alpha byte after an operation; XOR of two opaque pixels would otherwise give alpha 0.
constexpr uint32_t kOpaque = 0xFF000000u;

// A block that is already clipped: it must lie wholly inside both images, as the rows are
// addressed without further checks.
struct BlitArea {
    QImage& destination;
    int x, y, width, height;
    const QImage& source;
    int sourceX, sourceY;
};

// Calls rowOp(destination row, source row) for each row of the area; within one image, in an order
// that reads every source row before it is overwritten.
template <typename RowOp>
void ForEachRow(const BlitArea& area, RowOp rowOp)
{
    const bool sameImage = &area.destination == &area.source;
    // Moving rows 0 to 9 down to 2 to 11 from the top would overwrite row 2 before it is read;
    // from the bottom, row 9 goes to 11 first.
    const bool bottomUp = sameImage && area.sourceY < area.y;
    // bits() gives the image its own pixels if it shares them with another QImage, which can move
    // them. Within one image the source pointer must therefore be taken from this result.
    uchar* destinationBits = area.destination.bits();
    const uchar* sourceBits = sameImage ? destinationBits : area.source.constBits();
    const qsizetype destinationStride = area.destination.bytesPerLine();
    const qsizetype sourceStride = area.source.bytesPerLine();
    for (int row = 0; row < area.height; ++row) {
        const int r = bottomUp ? area.height - 1 - row : row;
        rowOp(reinterpret_cast<uint32_t*>(destinationBits + (area.y + r) * destinationStride) + area.x,
              reinterpret_cast<const uint32_t*>(sourceBits + (area.sourceY + r) * sourceStride) + area.sourceX);
    }
}

// Combines each destination pixel with its source pixel: to = op(to, from).
template <typename Op>
void CombinePixels(const BlitArea& area, Op op)
{
    if (&area.destination != &area.source) {
        // __restrict promises that the rows do not overlap, which holds just for separate images;
        // the path below for a single image has to do without it.
        ForEachRow(area, [&](uint32_t* __restrict to, const uint32_t* __restrict from) {
            for (int c = 0; c < area.width; ++c)
                to[c] = op(to[c], from[c]);
        });
        return;
    }
    // Within one row of one image, right to left when the source lies to the left.
    const bool rightToLeft = area.sourceY == area.y && area.sourceX < area.x;
    ForEachRow(area, [&](uint32_t* to, const uint32_t* from) {
        for (int i = 0; i < area.width; ++i) {
            const int c = rightToLeft ? area.width - 1 - i : i;
            to[c] = op(to[c], from[c]);
        }
    });
}

}  // namespace

bool Blittable(const QImage* image)
{
    return image && !image->isNull() && image->depth() == 32;
}

bool ShowsCopiedPixels(const QImage& image)
{
    switch (image.format()) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
        // With another pixel ratio the image would be scaled when shown, so copied pixels would
        // not appear one to one.
        return image.devicePixelRatio() == 1.0;
    default:
        return false;
    }
}

bool ClipBlock(int& width, int& height, std::initializer_list<Placement*> placements)
{
    int shiftX = 0;
    int shiftY = 0;
    // Finds the largest overhang past a left or top edge. All placements then move by the same
    // amount, so that pixels that belonged together still do: for x = -3 against 0 and width 10,
    // they become 0 and 3 with width 7.
    for (const Placement* at : placements) {
        shiftX = std::max(shiftX, -at->x);
        shiftY = std::max(shiftY, -at->y);
    }
    width -= shiftX;
    height -= shiftY;
    for (Placement* at : placements) {
        at->x += shiftX;
        at->y += shiftY;
        // Cuts at the right and bottom edges, after the shift because the room left depends on the
        // final position. The size can end up zero or negative.
        width = std::min(width, at->image->width() - at->x);
        height = std::min(height, at->image->height() - at->y);
    }
    return width > 0 && height > 0;
}

bool BitBlt(HDC destination, int x, int y, int width, int height, const QImage* source, int sourceX, int sourceY,
            uint32_t rasterOperation)
{
    if (!Blittable(destination) || !Blittable(source) || width <= 0 || height <= 0)
        return false;
    Placement to{destination, x, y};
    Placement from{source, sourceX, sourceY};
    // A block wholly outside an image counts as done, not as a failure.
    if (!ClipBlock(width, height, {&to, &from}))
        return true;
    const BlitArea area{*destination, to.x, to.y, width, height, *source, from.x, from.y};
    switch (rasterOperation) {
    case SRCCOPY:
        // memmove, not memcpy, because source and destination can overlap within a row of one
        // image; 4 is the bytes per pixel.
        ForEachRow(area, [&](uint32_t* to, const uint32_t* from) { std::memmove(to, from, size_t(width) * 4); });
        return true;
    case SRCAND:
        // A white source pixel keeps the destination's colour and a black one turns it black, so
        // the source acts as a mask.
        CombinePixels(area, [](uint32_t d, uint32_t s) { return (s & d) | kOpaque; });
        return true;
    case SRCINVERT:
        CombinePixels(area, [](uint32_t d, uint32_t s) { return (s ^ d) | kOpaque; });
        return true;
    default:
        return false;
    }
}

}  // namespace tk
