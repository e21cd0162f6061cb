/*
 * Computes (destination AND mask) XOR picture for a block of 32-bit pixels. Blit clips the block,
 * gets from SpansOf the columns to work on in each row, and writes only those. Spans are looked up
 * by the clipped positions and size, so a block cut off differently at an edge gets an entry of
 * its own.
 */
#include "toolkit/drawing/masked_blitter.h"

#include <cstdint>

namespace tk {
namespace {

constexpr uint32_t kOpaque = 0xFF000000u;
constexpr uint32_t kColour = 0x00FFFFFFu;

const uint32_t* Row(const QImage& image, QPoint at, int row)
{
    return reinterpret_cast<const uint32_t*>(image.constScanLine(at.y() + row)) + at.x();
}

// A pixel the two passes leave as it is: white in the mask and black in the picture.
bool Unchanging(uint32_t picture, uint32_t mask)
{
    // For such a pixel (d AND FFFFFF) XOR 0 is d again. The top byte is left out of the test
    // because Blit sets it to FF anyway.
    return (mask & kColour) == kColour && (picture & kColour) == 0;
}

}  // namespace

bool MaskedBlitter::Blit(HDC destination, int x, int y, int width, int height, HDC picture, int pictureX,
                         int pictureY, HDC mask, int maskX, int maskY)
{
    if (!Blittable(destination) || !Blittable(picture) || !Blittable(mask) || width <= 0 || height <= 0)
        return false;
    // The single pass promises through __restrict that the output overlaps neither input. When the
    // destination is also a source, the second BitBlt must read what the first has written, so the
    // passes stay separate.
    if (destination == picture || destination == mask) {
        BitBlt(destination, x, y, width, height, mask, maskX, maskY, SRCAND);
        return BitBlt(destination, x, y, width, height, picture, pictureX, pictureY, SRCINVERT);
    }
    Placement to{destination, x, y};
    Placement from{picture, pictureX, pictureY};
    Placement through{mask, maskX, maskY};
    // A block clipped away entirely counts as done, while an empty size or an unusable image above
    // gives false.
    if (!ClipBlock(width, height, {&to, &from, &through}))
        return true;

    const QPoint pictureAt(from.x, from.y);
    const QPoint maskAt(through.x, through.y);
    const std::vector<Span>& spans = SpansOf(*picture, pictureAt, *mask, maskAt, QSize(width, height));
    // bits() first detaches a destination that shares its pixels with another QImage, so the
    // writes below don't reach that copy.
    uchar* bits = destination->bits();
    const qsizetype stride = destination->bytesPerLine();
    for (int row = 0; row < height; ++row) {
        const Span span = spans[size_t(row)];
        uint32_t* __restrict out = reinterpret_cast<uint32_t*>(bits + (to.y + row) * stride) + to.x;
        const uint32_t* __restrict in = Row(*picture, pictureAt, row);
        const uint32_t* __restrict through = Row(*mask, maskAt, row);
        // A black mask pixel with picture 123456 gives 123456; a white one with a black picture
        // keeps the destination.
        for (int c = span.begin; c < span.end; ++c)
            out[c] = ((out[c] & through[c]) ^ in[c]) | kOpaque;
    }
    return true;
}

const std::vector<MaskedBlitter::Span>& MaskedBlitter::SpansOf(const QImage& picture, QPoint pictureAt,
                                                               const QImage& mask, QPoint maskAt, QSize size)
{
    for (const Spans& known : kept_) {
        if (known.pictureKey == picture.cacheKey() && known.maskKey == mask.cacheKey() &&
            known.picture == pictureAt && known.mask == maskAt && known.size == size)
            return known.rows;
    }
    // The list grows to kKept entries, then they are replaced in turn: after slot 7 comes slot 0.
    // Growing can move the entries, so the returned reference is good only until the next call.
    if (kept_.size() < kKept) {
        kept_.emplace_back();
        nextReplaced_ = kept_.size() - 1;
    }
    Spans& found = kept_[nextReplaced_];
    nextReplaced_ = (nextReplaced_ + 1) % kKept;
    found = {picture.cacheKey(), mask.cacheKey(), pictureAt, maskAt, size, {}};
    found.rows.resize(size_t(size.height()));
    for (int row = 0; row < size.height(); ++row) {
        const uint32_t* in = Row(picture, pictureAt, row);
        const uint32_t* through = Row(mask, maskAt, row);
        // The span is trimmed from both ends only. If just columns 2 and 4 of six can change, it
        // is [2, 5), and column 3 is computed to its old value. A row without changes ends as [6,
        // 6), which skips the loop in Blit.
        int begin = 0;
        int end = size.width();
        while (begin < end && Unchanging(in[begin], through[begin]))
            ++begin;
        while (end > begin && Unchanging(in[end - 1], through[end - 1]))
            --end;
        found.rows[size_t(row)] = {begin, end};
    }
    return found.rows;
}

}  // namespace tk
