#pragma once
// Lays a picture over a destination through its mask, as BitBlt with SRCAND (the mask) and then
// SRCINVERT (the picture) does, in one pass over only the pixels that can change: in each row, the
// span where the mask is not white or the picture not black. The spans of a picture and mask are
// found once and kept while neither image changes.

#include <vector>

#include <QPoint>
#include <QSize>

#include "toolkit/drawing/bit_blt.h"

namespace tk {

class MaskedBlitter {
public:
    // The w x h picture at (pictureX, pictureY) of `picture`, through the mask at (maskX, maskY) of
    // `mask`, onto `destination` at (x, y); clipped to all three images. Allocates nothing once it
    // has met the picture and the mask.
    bool Blit(HDC destination, int x, int y, int width, int height, HDC picture, int pictureX, int pictureY,
              HDC mask, int maskX, int maskY);

private:
    struct Span {
        int begin = 0;  // columns of the block, [begin, end)
        int end = 0;
    };
    struct Spans {
        qint64 pictureKey = 0;
        qint64 maskKey = 0;
        QPoint picture;
        QPoint mask;
        QSize size;
        std::vector<Span> rows;
    };
    static constexpr size_t kKept = 8;  // spans of as many picture and mask pairs

    const std::vector<Span>& SpansOf(const QImage& picture, QPoint pictureAt, const QImage& mask, QPoint maskAt,
                                     QSize size);

    std::vector<Spans> kept_;
    size_t nextReplaced_ = 0;
};

}  // namespace tk
