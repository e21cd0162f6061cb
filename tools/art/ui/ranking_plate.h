#pragma once

#include <QImage>

// The 433 x 64 plate that stands behind one row of the ranking, for each of the six designs.
class RankingPlate {
public:
    static constexpr int width = 433;
    static constexpr int height = 64;

    static QImage render(int design);

private:
    static void drawStandard(QImage& plate);
    static void drawGreenStarMap(QImage& plate);
    static void drawBlueShadow(QImage& plate);
    static void drawPinkFrame(QImage& plate);
    static void drawSilverBoard(QImage& plate);
    static void drawBlackSpace(QImage& plate);
};
