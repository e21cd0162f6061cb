/*
 * Draws an icon in a 32-unit box scaled to the wanted pixel size, then reduces it to opaque and
 * clear pixels. The id selects a pose, which decides on the disc, the star's placement and
 * distortion, and the extras painted on top. The finished figure gets a coloured copy of its own
 * outline behind it. Soft edges are hardened last, when they have already blended with that
 * shadow.
 */
#include "icon_art.h"

#include "star_painter.h"

#include <QPainter>
#include <QRadialGradient>

#include <cmath>
#include <numbers>

namespace {

const QColor kShadow(0x7B, 0x3F, 0xA0);
const QColor kFlatShadow(128, 0, 128);

struct DiscColours {
    QColor light;
    QColor base;
    QColor dark;
};

const DiscColours kRedDisc{QColor(0xFF, 0x96, 0x86), QColor(0xE8, 0x40, 0x3A), QColor(0xA4, 0x1C, 0x24)};
const DiscColours kGreenDisc{QColor(0x9C, 0xE8, 0x94), QColor(0x3C, 0xB4, 0x4A), QColor(0x1A, 0x74, 0x2A)};
const DiscColours kBlueDisc{QColor(0x96, 0xBA, 0xFF), QColor(0x3C, 0x6C, 0xE0), QColor(0x1C, 0x38, 0x96)};

// Recognises a disc by its address, so callers must pass one of the constants above by reference;
// a copy, even with equal colours, would come out blue.
DiscColours Flat(const DiscColours& disc)
{
    if (&disc == &kRedDisc)
        return {QColor(255, 0, 0), QColor(255, 0, 0), QColor(128, 0, 0)};
    if (&disc == &kGreenDisc)
        return {QColor(0, 128, 0), QColor(0, 128, 0), QColor(0, 0, 0)};
    return {QColor(0, 0, 255), QColor(0, 0, 255), QColor(0, 0, 128)};
}

// Where and how the star stands in a 32-unit box.
struct Pose {
    const DiscColours* disc = nullptr;
    QPointF centre;
    double radius = 12.0;
    double angle = 0.0;        // degrees, clockwise, about `pivot` (relative to centre, star units)
    QPointF pivot;
    double scaleX = 1.0;
    double scaleY = 1.0;
    bool lying = false;        // turned on its front, head to the left
    StarFace face = StarFace::None;
    bool sparkles = false;
    bool twitch = false;
};

// The initialisers go by position, so a field added or moved in Pose shifts the values here. An id
// without a case gets the default pose: a star without a disc, centred on the box's top left
// corner.
Pose PoseOf(int id)
{
    const QPointF foot(0.0, 0.81);   // between the two lower points
    const QPointF toes(0.81, 0.0);   // the lying star's far end
    switch (id) {
    case 1:   return {nullptr, {15.0, 15.5}, 13.6, 0, {}, 1.0, 1.0, false, StarFace::Calm};
    case 101: return {&kRedDisc, {15.0, 13.4}, 12.0, 0, {}, 0.97, 1.05, false, StarFace::LaughingWide, true};
    case 102: return {&kRedDisc, {15.0, 15.0}, 12.0, 0, {}, 1.0, 1.0, false, StarFace::LaughingSmall};
    case 103: return {&kRedDisc, {15.0, 16.6}, 12.0, 0, {}, 1.05, 0.93, false, StarFace::Smiling};
    // The foot lies 0.81 * 12 = 9.72 units below the centre, at (15, 24.72), and stays there while
    // 112 to 115 lean by 11 or 23 degrees to either side.
    case 111: return {&kGreenDisc, {15.0, 15.0}, 12.0, 0, foot, 1.0, 1.0, false, StarFace::Plain};
    case 112: return {&kGreenDisc, {15.0, 15.0}, 12.0, -11, foot, 1.0, 1.0, false, StarFace::Plain};
    case 113: return {&kGreenDisc, {15.0, 15.0}, 12.0, -23, foot, 1.0, 1.0, false, StarFace::Plain};
    case 114: return {&kGreenDisc, {15.0, 15.0}, 12.0, 11, foot, 1.0, 1.0, false, StarFace::Plain};
    case 115: return {&kGreenDisc, {15.0, 15.0}, 12.0, 23, foot, 1.0, 1.0, false, StarFace::Plain};
    // A positive angle about the far end on the right lifts the head on the left: 0, 6, then 15
    // degrees.
    case 121: return {&kBlueDisc, {16.6, 20.6}, 12.0, 0, toes, 1.0, 0.52, true, StarFace::None};
    case 122: return {&kBlueDisc, {16.6, 20.4}, 12.0, 6, toes, 1.0, 0.56, true, StarFace::None, false, true};
    case 123: return {&kBlueDisc, {16.6, 19.6}, 12.0, 15, toes, 1.0, 0.64, true, StarFace::None};
    default:  return {};
    }
}

void PaintDisc(QPainter& painter, const DiscColours& colours, bool flat)
{
    const QPointF centre(15.0, 15.5);
    const double radius = 10.5;
    painter.setPen(QPen(colours.dark, 1.0));
    if (flat) {
        painter.setBrush(colours.base);
    } else {
        // The light centre lies up and to the left. The disc's far edge is about 10.5 + 4.6 = 15.1
        // units from it, past the gradient's end at 14.2, and so has the full dark colour.
        QRadialGradient gradient(centre + QPointF(-3.0, -3.5), radius * 1.35);
        gradient.setColorAt(0.0, colours.light);
        gradient.setColorAt(0.45, colours.base);
        gradient.setColorAt(1.0, colours.dark);
        painter.setBrush(gradient);
    }
    painter.drawEllipse(centre, radius, radius);
}

// A four-pointed twinkle.
void PaintSparkle(QPainter& painter, QPointF centre, double size)
{
    QPainterPath sparkle;
    const double waist = size * 0.22;
    sparkle.moveTo(centre + QPointF(0, -size));
    sparkle.quadTo(centre + QPointF(waist, -waist), centre + QPointF(size, 0));
    sparkle.quadTo(centre + QPointF(waist, waist), centre + QPointF(0, size));
    sparkle.quadTo(centre + QPointF(-waist, waist), centre + QPointF(-size, 0));
    sparkle.quadTo(centre + QPointF(-waist, -waist), centre + QPointF(0, -size));
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawPath(sparkle);
}

// Three short strokes springing from the star's back: it twitches.
void PaintTwitchMarks(QPainter& painter)
{
    const QPointF from(11.0, 17.0);
    painter.setPen(QPen(Qt::white, 1.4, Qt::SolidLine, Qt::RoundCap));
    // The y axis points down, so negative angles point up; the fan is centred 10 degrees left of
    // vertical.
    for (double degrees : {-140.0, -100.0, -60.0}) {
        const double angle = degrees * std::numbers::pi / 180.0;
        const QPointF direction(std::cos(angle), std::sin(angle));
        painter.drawLine(from + direction * 3.4, from + direction * 6.2);
    }
}

// A drop of sweat: the star is worn out.
void PaintSweatDrop(QPainter& painter, QPointF tip, bool flat)
{
    QPainterPath drop;
    drop.moveTo(tip);
    drop.cubicTo(tip + QPointF(2.6, 3.4), tip + QPointF(2.4, 6.0), tip + QPointF(0.0, 6.0));
    drop.cubicTo(tip + QPointF(-2.4, 6.0), tip + QPointF(-2.6, 3.4), tip);
    painter.setPen(QPen(flat ? QColor(0, 0, 128) : QColor(0x10, 0x20, 0x60), 1.0));
    painter.setBrush(flat ? QColor(0, 255, 255) : QColor(0xE4, 0xF6, 0xFF));
    painter.drawPath(drop);
    if (!flat) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::white);
        painter.drawEllipse(tip + QPointF(-0.7, 3.9), 0.7, 0.9);
    }
}

}  // namespace

// Each id here has its own case in PoseOf; a new icon needs an entry in both.
QList<int> IconArt::Ids()
{
    return {1, 101, 102, 103, 111, 112, 113, 114, 115, 121, 122, 123};
}

void IconArt::PaintFigure(QPainter& painter, int id, int size, bool flat)
{
    const Pose pose = PoseOf(id);
    const double unit = size / 32.0;
    painter.scale(unit, unit);
    if (pose.disc != nullptr)
        PaintDisc(painter, flat ? Flat(*pose.disc) : *pose.disc, flat);

    // The star's own transform is undone before the extras, whose coordinates are in the 32-unit
    // box.
    painter.save();
    painter.translate(pose.centre);
    if (pose.lying) {
        // Turned on its front: the star seen flattened, its top point to the left.
        painter.translate(pose.pivot * pose.radius);
        // Painter transforms act on the star in reverse order of the calls: it is turned to the
        // left, enlarged, flattened, and tilted last, about its far end. Flattening after the tilt
        // would skew it.
        painter.rotate(pose.angle);
        painter.translate(-pose.pivot * pose.radius);
        painter.scale(pose.scaleX, pose.scaleY);
        painter.scale(pose.radius, pose.radius);
        painter.rotate(-90);
    } else {
        // Here the scaling too happens between the two pivot shifts, so the pivot stays fixed
        // under both stretching and leaning.
        painter.translate(pose.pivot * pose.radius);
        painter.rotate(pose.angle);
        painter.scale(pose.scaleX, pose.scaleY);
        painter.translate(-pose.pivot * pose.radius);
        painter.scale(pose.radius, pose.radius);
    }
    // The painter already maps one star unit to the radius, so the radius in pixels is handed over
    // separately: 12 units at size 48 are 18 pixels.
    StarPainter(pose.radius * unit, flat ? FlatStarColours() : StarColours(), flat).Paint(painter, pose.face);
    painter.restore();

    if (pose.sparkles) {
        PaintSparkle(painter, {3.6, 4.6}, 3.2);
        PaintSparkle(painter, {27.2, 3.8}, 2.6);
        PaintSparkle(painter, {28.0, 22.0}, 2.2);
        PaintSparkle(painter, {3.2, 21.0}, 1.9);
    }
    if (pose.lying)
        PaintSweatDrop(painter, {22.0, 7.0}, flat);
    if (pose.twitch)
        PaintTwitchMarks(painter);
}

QImage IconArt::WithShadow(const QImage& figure, int offset, QColor colour)
{
    QImage shadow(figure.size(), QImage::Format_ARGB32_Premultiplied);
    shadow.fill(Qt::transparent);
    {
        QPainter painter(&shadow);
        painter.drawImage(QPoint(offset, offset), figure);
        // Keeps the alpha of the shifted copy and replaces its colour, which leaves a silhouette;
        // the figure then goes over it unshifted.
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(shadow.rect(), colour);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter.drawImage(QPoint(0, 0), figure);
    }
    return shadow;
}

QImage IconArt::Hardened(const QImage& picture)
{
    // Leaves the premultiplied format first: there a half-transparent red of 255 is stored as
    // about 128 and would turn dark once its alpha is raised to full.
    QImage hard = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < hard.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(hard.scanLine(y));
        for (int x = 0; x < hard.width(); ++x)
            line[x] = qAlpha(line[x]) >= 110 ? (line[x] | 0xFF000000u) : 0u;
    }
    return hard;
}

QImage IconArt::Render(int id, int size, bool flat)
{
    QImage figure(size, size, QImage::Format_ARGB32_Premultiplied);
    figure.fill(Qt::transparent);
    {
        QPainter painter(&figure);
        painter.setRenderHint(QPainter::Antialiasing, !flat);
        PaintFigure(painter, id, size, flat);
    }
    // This gives 1 pixel at size 16, 2 at 32 and 3 at 48; below size 8 the quotient rounds to 0
    // and the minimum applies.
    const int offset = std::max(1, static_cast<int>(std::lround(size / 16.0)));
    return Hardened(WithShadow(figure, offset, flat ? kFlatShadow : kShadow));
}
