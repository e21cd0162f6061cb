/*
 * Paints the background plate for one of six designs, chosen by number in render. Each design
 * covers the whole plate and then adds its bevels, outlines or pattern. The star map and the black
 * grid draw their pattern on a separate transparent layer, which drawOutsideTextAreas fades and
 * cuts away around kTextAreas before it reaches the plate. The random patterns use fixed seeds, so
 * a design looks the same on each run; adding, removing or moving a random call changes what is
 * drawn after it.
 */
#include "ranking_plate.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRandomGenerator>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

double uniform(QRandomGenerator& random, double low, double high)
{
    return low + random.generateDouble() * (high - low);
}

// Edges of a raised bevel, `depth` pixels deep, lit from the top left.
void drawBevel(QPainter& painter, QRect area, int depth, QColor light, QColor dark)
{
    for (int i = 0; i < depth; ++i) {
        const QRect r = area.adjusted(i, i, -i, -i);
        painter.fillRect(QRect(r.left(), r.top(), r.width(), 1), light);
        painter.fillRect(QRect(r.left(), r.top(), 1, r.height()), light);
        // The dark edges start one pixel in, so the top-right and bottom-left corners keep the
        // light colour.
        painter.fillRect(QRect(r.left() + 1, r.bottom(), r.width() - 1, 1), dark);
        painter.fillRect(QRect(r.right(), r.top() + 1, 1, r.height() - 1), dark);
    }
}

void drawOutline(QPainter& painter, QRect area, QColor colour)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(colour);
    painter.setBrush(Qt::NoBrush);
    // With a one-pixel pen drawRect covers one pixel more than the rectangle's width and height: a
    // width of 10 is cut to 9 and covers 10 pixels again.
    painter.drawRect(area.adjusted(0, 0, -1, -1));
    painter.restore();
}

// Where a row's rank with its arrow and previous rank, and its name with its date range stand on the
// plate (at 15 twips per pixel): decoration keeps out of them.
const std::array<QRectF, 2> kTextAreas{QRectF(20, 8, 98, 54), QRectF(116, 4, 118, 56)};

bool inTextArea(QPointF point, qreal margin)
{
    return std::any_of(kTextAreas.begin(), kTextAreas.end(),
                       [&](const QRectF& area) { return area.adjusted(-margin, -margin, margin, margin).contains(point); });
}

// A transparent layer the size of the plate for decoration.
QImage decorationLayer()
{
    QImage layer(RankingPlate::width, RankingPlate::height, QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    return layer;
}

// Lays the decoration over the plate, faded out over `feather` pixels towards the text areas.
void drawOutsideTextAreas(QPainter& painter, QImage layer, qreal feather)
{
    QPainter cut(&layer);
    cut.setRenderHint(QPainter::Antialiasing);
    // In this mode the alpha of what is drawn erases the layer by that share; its colour does not
    // matter.
    cut.setCompositionMode(QPainter::CompositionMode_DestinationOut);
    cut.setPen(Qt::NoPen);
    // The rings shrink towards the text and each erases part of what is left. With feather 3 they
    // grow the areas by 3, 2 and 1 pixels at alpha 86 of 255, so about 66, 44 and then 29 percent
    // of the decoration remains.
    const int steps = std::max(1, int(feather));
    for (int i = 0; i < steps; ++i) {
        const qreal grow = feather * (steps - i) / steps;
        cut.setBrush(QColor(0, 0, 0, 255 / steps + 1));
        for (const QRectF& area : kTextAreas)
            cut.drawRoundedRect(area.adjusted(-grow, -grow, grow, grow), 4 + grow, 4 + grow);
    }
    cut.setBrush(Qt::black);
    for (const QRectF& area : kTextAreas)
        cut.drawRoundedRect(area, 4, 4);
    cut.end();
    painter.drawImage(0, 0, layer);
}

// links holds pairs of indexes into stars; a line joins each pair.
struct Figure {
    std::vector<QPointF> stars;
    std::vector<std::pair<int, int>> links;
};

// Small asterisms in plate coordinates, kept faint and out of the text areas: one in the left margin,
// the others in the gaps between the category stars.
std::vector<Figure> starFigures()
{
    // The text areas end at x = 116 + 118 = 234, so the second figure starts at 240. The last
    // figure forks at its star 2.
    return {
        {{{8, 12}, {14, 30}, {9, 50}}, {{0, 1}, {1, 2}}},
        {{{240, 58}, {258, 60}, {270, 44}, {276, 22}}, {{0, 1}, {1, 2}, {2, 3}}},
        {{{318, 10}, {322, 30}, {316, 48}, {326, 58}}, {{0, 1}, {1, 2}, {2, 3}}},
        {{{364, 58}, {370, 40}, {366, 20}, {374, 8}}, {{0, 1}, {1, 2}, {2, 3}}},
        {{{414, 12}, {426, 22}, {418, 40}, {428, 54}, {412, 56}}, {{0, 1}, {1, 2}, {2, 3}, {2, 4}}},
    };
}

} // namespace

QImage RankingPlate::render(int design)
{
    QImage plate(width, height, QImage::Format_RGB32);
    plate.fill(Qt::white);
    switch (design) {
    case 0: drawStandard(plate); break;
    case 1: drawGreenStarMap(plate); break;
    case 2: drawBlueShadow(plate); break;
    case 3: drawPinkFrame(plate); break;
    case 4: drawSilverBoard(plate); break;
    // Takes design 5 and also any number out of range.
    default: drawBlackSpace(plate); break;
    }
    return plate;
}

void RankingPlate::drawStandard(QImage& plate)
{
    QPainter painter(&plate);
    painter.fillRect(plate.rect(), Qt::white);
    const QRect all = plate.rect();
    drawBevel(painter, all, 3, QColor(0xE6, 0xE6, 0xFF), QColor(0x98, 0x98, 0xD8));
    const QRect middle = all.adjusted(3, 3, -3, -3);
    drawOutline(painter, middle, QColor(0xCC, 0xCC, 0xFF));
    // The darker colour is passed as the light one, which turns this inner ring into a sunken
    // edge.
    drawBevel(painter, middle.adjusted(1, 1, -1, -1), 1, QColor(0xB4, 0xB4, 0xEC), QColor(0xF2, 0xF2, 0xFF));
}

void RankingPlate::drawGreenStarMap(QImage& plate)
{
    QPainter painter(&plate);
    QLinearGradient field(0, 0, 0, height);
    field.setColorAt(0, QColor(0x00, 0x4C, 0x14));
    field.setColorAt(1, QColor(0x00, 0x3A, 0x0E));
    painter.fillRect(plate.rect(), field);

    QImage layer = decorationLayer();
    QPainter sky(&layer);
    sky.setRenderHint(QPainter::Antialiasing);
    QRandomGenerator random(0x5E1CA1);
    // placed counts only accepted dots, so the loop runs until 70 lie outside the text areas.
    for (int placed = 0; placed < 70;) {
        const QPointF dot(uniform(random, 4.0, width - 4.0), uniform(random, 4.0, height - 4.0));
        const int alpha = 50 + random.bounded(90);
        const qreal r = uniform(random, 0.45, 0.9);
        // Tested after alpha and r are drawn, so a rejected dot uses up its random numbers too.
        // The margin of 2 exceeds the largest radius, 0.9, so no dot reaches into an area.
        if (inTextArea(dot, 2))
            continue;
        sky.setPen(Qt::NoPen);
        sky.setBrush(QColor(0xB8, 0xF0, 0xB0, alpha));
        sky.drawEllipse(dot, r, r);
        ++placed;
    }

    const QColor line(0xA8, 0xE8, 0xA0, 70);
    const QColor star(0xD0, 0xFF, 0xC8, 170);
    for (const Figure& figure : starFigures()) {
        sky.setPen(QPen(line, 1));
        for (const auto& [from, to] : figure.links)
            sky.drawLine(figure.stars[from], figure.stars[to]);
        sky.setPen(Qt::NoPen);
        sky.setBrush(star);
        for (const QPointF& s : figure.stars)
            sky.drawEllipse(s, 1.5, 1.5);
    }

    // A few figure stars glint with a small four-pointed sparkle.
    sky.setPen(QPen(QColor(0xD8, 0xFF, 0xD0, 120), 1));
    for (const Figure& figure : starFigures()) {
        // Half a pixel centres the one-pixel lines on a pixel row and column; on whole coordinates
        // smoothing would spread them over two.
        const QPointF s = figure.stars.front() + QPointF(0.5, 0.5);
        sky.drawLine(s - QPointF(3.5, 0), s + QPointF(3.5, 0));
        sky.drawLine(s - QPointF(0, 3.5), s + QPointF(0, 3.5));
    }
    sky.end();
    drawOutsideTextAreas(painter, layer, 3);

    drawBevel(painter, plate.rect(), 2, QColor(0x5C, 0xB0, 0x5C), QColor(0x00, 0x1C, 0x06));
}

void RankingPlate::drawBlueShadow(QImage& plate)
{
    QPainter painter(&plate);
    painter.fillRect(plate.rect(), QColor(0x2C, 0x22, 0x84));
    painter.setRenderHint(QPainter::Antialiasing);

    QRandomGenerator random(0xB1E5);
    for (int i = 0; i < 26; ++i) {
        const bool lighter = i % 2 == 0;
        const QPointF centre(uniform(random, 0, width), uniform(random, 0, height));
        const qreal radius = uniform(random, 18.0, 46.0);
        const QColor tone = lighter ? QColor(0x6A, 0x60, 0xC8) : QColor(0x10, 0x0A, 0x48);
        QRadialGradient cloud(centre, radius);
        QColor core = tone;
        core.setAlpha(lighter ? 70 : 90);
        QColor rim = tone;
        // Both stops share the tone and differ only in alpha, so the cloud fades out without a
        // change of hue.
        rim.setAlpha(0);
        cloud.setColorAt(0, core);
        cloud.setColorAt(1, rim);
        painter.setPen(Qt::NoPen);
        painter.setBrush(cloud);
        painter.save();
        // Scaling about the centre keeps the cloud in place. The gradient is scaled along with the
        // ellipse: a radius of 20 becomes 36 across and 16 down.
        painter.translate(centre);
        painter.scale(1.8, 0.8);
        painter.translate(-centre);
        painter.drawEllipse(centre, radius, radius);
        painter.restore();
    }
    painter.setRenderHint(QPainter::Antialiasing, false);
    drawOutline(painter, plate.rect(), QColor(0xCC, 0xCC, 0xEE));
    drawOutline(painter, plate.rect().adjusted(1, 1, -1, -1), QColor(0x8C, 0x84, 0xCC));
}

void RankingPlate::drawPinkFrame(QImage& plate)
{
    QPainter painter(&plate);
    painter.fillRect(plate.rect(), QColor(0xFF, 0xF0, 0xF8));
    const QColor violet(0x7F, 0x00, 0xFF);
    const QRect outer = plate.rect().adjusted(1, 1, -1, -1);
    drawOutline(painter, outer, violet);
    drawOutline(painter, outer.adjusted(1, 1, -1, -1), violet);
    // The outlines lie 1, 2 and 5 pixels in from the edge, which leaves two background pixels
    // between the double line and this one.
    drawOutline(painter, outer.adjusted(4, 4, -4, -4), QColor(0xA8, 0x60, 0xFF));
}

void RankingPlate::drawSilverBoard(QImage& plate)
{
    QRandomGenerator random(0x5117E4);
    std::vector<double> noise(width);
    for (int y = 0; y < height; ++y) {
        const double rowTone = uniform(random, -6.0, 6.0);
        for (double& n : noise)
            n = uniform(random, -1.0, 1.0);
        // Smear the noise along the row into streaks.
        std::vector<double> streak(width, 0.0);
        constexpr int reach = 9;
        for (int x = 0; x < width; ++x) {
            double sum = 0;
            for (int k = -reach; k <= reach; ++k)
                sum += noise[std::clamp(x + k, 0, width - 1)];
            // Dividing by the root of the 19 samples, about 4.4, instead of by 19 keeps the
            // streaks about as strong as single noise values; a plain average would be much
            // flatter.
            streak[x] = sum / std::sqrt(2.0 * reach + 1);
        }
        // Darkens from 214 in the top row towards 192 at the bottom.
        const double shade = 214 - 22.0 * y / height;
        for (int x = 0; x < width; ++x) {
            const double fine = uniform(random, -2.0, 2.0);
            const int v = std::clamp(int(std::lround(shade + rowTone + 4 * streak[x] + fine)), 0, 255);
            plate.setPixel(x, y, qRgb(v, v, std::min(255, v + 4)));
        }
    }
    // Opened only after the last setPixel, so that direct pixel writes and the painter do not work
    // on the image at once.
    QPainter painter(&plate);
    drawOutline(painter, plate.rect(), QColor(0x48, 0x48, 0x50));
    drawBevel(painter, plate.rect().adjusted(1, 1, -1, -1), 1, QColor(0xF4, 0xF4, 0xF8), QColor(0x98, 0x98, 0xA0));
}

void RankingPlate::drawBlackSpace(QImage& plate)
{
    QPainter painter(&plate);
    painter.fillRect(plate.rect(), Qt::black);
    QImage layer = decorationLayer();
    QPainter grid(&layer);
    grid.setRenderHint(QPainter::Antialiasing);
    grid.setPen(QPen(QColor(0x46, 0x46, 0x46), 1));

    for (int y = 9; y < height - 4; y += 9)
        grid.drawLine(QPointF(1, y + 0.5), QPointF(width - 1, y + 0.5));

    // Meridians: straight at the middle, bowing ever further outwards towards both ends.
    const qreal middle = width / 2.0;
    constexpr int count = 7;
    constexpr qreal spacing = 30;
    for (int k = -count; k <= count; ++k) {
        const qreal x0 = middle + k * spacing;
        // k * |k| grows with the square but keeps the sign of k. For k = 7 bow is 0.45 * 49 =
        // 22.05; a quadratic curve moves half as far as its control point, so the doubled offset
        // below gives a bulge of 22.05 pixels at half height.
        const qreal bow = 0.45 * k * std::abs(k);
        QPainterPath meridian;
        meridian.moveTo(x0, 0);
        meridian.quadTo(x0 + 2 * bow, height / 2.0, x0, height);
        grid.drawPath(meridian);
    }
    grid.end();
    drawOutsideTextAreas(painter, layer, 4);
    drawOutline(painter, plate.rect(), QColor(0xB8, 0xB8, 0xB8));
}
