#include "rank_arrow.h"

#include <cstdlib>

namespace {
constexpr int kSize = 16;
} // namespace

QImage RankArrow::render(Direction direction, QColor colour)
{
    QImage arrow(kSize, kSize, QImage::Format_ARGB32);
    arrow.fill(Qt::transparent);
    const QRgb ink = colour.rgb() | 0xFF000000u;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            bool covered = false;
            switch (direction) {
            case Direction::Right: covered = rightArrowCovers(x, y); break;
            case Direction::Up: covered = upRightArrowCovers(x, y); break;
            case Direction::Down: covered = upRightArrowCovers(x, kSize - 1 - y); break;
            }
            if (covered)
                arrow.setPixel(x, y, ink);
        }
    }
    return arrow;
}

// Head: a right-angled wedge from column 8 to the two-pixel tip at column 14; shaft rows 6-9.
bool RankArrow::rightArrowCovers(int x, int y)
{
    if (x >= 8 && x <= 14) {
        const int halfHeight = 14 - x;
        return y >= 7 - halfHeight && y <= 8 + halfHeight;
    }
    return x >= 1 && x < 8 && y >= 6 && y <= 9;
}

// Head: the corner wedge under the top-right tip at (14, 1), its sides along row 1 and column 14;
// shaft: a band along the diagonal down to the bottom-left corner.
bool RankArrow::upRightArrowCovers(int x, int y)
{
    if (x > 14 || y < 1)
        return false;
    if (x - y >= 4)
        return true;
    return std::abs(x + y - 15) <= 2 && x >= 1 && y <= 14 && x - y >= -12;
}
