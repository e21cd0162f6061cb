#pragma once

#include <QColor>
#include <QImage>

// The 16 x 16 arrow beside a rank: solid pixels of one colour, the rest fully transparent.
class RankArrow {
public:
    enum class Direction { Up, Right, Down };

    static QImage render(Direction direction, QColor colour);

private:
    static bool rightArrowCovers(int x, int y);
    static bool upRightArrowCovers(int x, int y);
};
