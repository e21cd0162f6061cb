/*
 * Draws a five-pointed star with a face through the caller's QPainter, in star units that the
 * painter's transform turns into pixels. Paint fills and outlines the body first, then lays the
 * face over it with smoothing off. InkPen and Line work out pen widths by undoing that transform,
 * so pixelsPerUnit_ must match the painter's scale. The flat flag drops the gradient, the shine
 * and the blush.
 */
#include "star_painter.h"

#include <QPainter>
#include <QPainterPathStroker>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kInnerRadius = 0.52;   // chubby
constexpr double kRounding = 0.30;      // width of the rounding stroke, in star units

// Ten corners, 36 degrees apart, alternate between the outer radius (even i) and the inner one.
// The angle starts at -90 degrees, which points up because y grows downwards.
QPainterPath StarPolygon(double outer, double inner)
{
    QPolygonF points;
    for (int i = 0; i < 10; ++i) {
        const double angle = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
        const double radius = i % 2 == 0 ? outer : inner;
        points << QPointF(radius * std::cos(angle), radius * std::sin(angle));
    }
    QPainterPath path;
    path.addPolygon(points);
    path.closeSubpath();
    return path;
}

}  // namespace

StarColours FlatStarColours()
{
    StarColours colours;
    colours.body = QColor(255, 255, 0);
    // Shine and shade repeat the body colour, so a gradient made from this set would still be one
    // tone.
    colours.shine = colours.body;
    colours.shade = colours.body;
    colours.outline = QColor(128, 0, 0);
    colours.ink = QColor(0, 0, 0);
    colours.mouth = QColor(128, 0, 0);
    colours.tongue = QColor(255, 0, 0);
    colours.blush = QColor(255, 0, 255);
    return colours;
}

StarPainter::StarPainter(double pixelsPerUnit, const StarColours& colours, bool flat)
    : pixelsPerUnit_(pixelsPerUnit), colours_(colours), flat_(flat)
{
}

// Width 0 makes a cosmetic pen, which Qt draws one pixel wide whatever the transform.
QPen StarPainter::InkPen() const
{
    // Up to 32-pixel icons: exact one-pixel lines; larger icons: proportionally wider.
    if (pixelsPerUnit_ < 16.0)
        return QPen(colours_.ink, 0);
    return QPen(colours_.ink, Line(1.0), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// Returns a width in star units: at 26 pixels per unit, Line(1.0) gives 2 / 26 units, which the
// transform turns into 2 pixels. At 12 the factor stays 1 and the line is one pixel wide.
// pixelsPerUnit_ must be above zero.
double StarPainter::Line(double pixels) const
{
    // One star unit is about 12 pixels in a 32-pixel icon; larger icons get wider lines.
    return pixels * std::max(1.0, pixelsPerUnit_ / 13.0) / pixelsPerUnit_;
}

QPainterPath StarPainter::Body() const
{
    // A slightly smaller star grown by a round-joined stroke: rounded points, full size.
    const double shrink = kRounding / 2;
    // With the constants above, the core's radii are 1 - 0.24 = 0.76 and 0.52 - 0.09 = 0.43; the
    // stroke then adds half its width, 0.15, on the outside.
    const QPainterPath core = StarPolygon(1.0 - shrink * 1.6, kInnerRadius - shrink * 0.6);
    QPainterPathStroker stroker;
    stroker.setWidth(kRounding);
    stroker.setJoinStyle(Qt::RoundJoin);
    // The stroke is only a band along the core's edge: united fills its middle and simplified
    // merges what overlaps, so the outline pen traces just the outer contour.
    return stroker.createStroke(core).united(core).simplified();
}

void StarPainter::Paint(QPainter& painter, StarFace face) const
{
    PaintBody(painter);
    // Face lines without smoothing: crisp single pixels read best at icon sizes.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    PaintFace(painter, face);
    painter.restore();
}

void StarPainter::PaintBody(QPainter& painter) const
{
    const QPainterPath body = Body();
    QRadialGradient gradient(QPointF(-0.25, -0.35), 1.25);
    gradient.setColorAt(0.0, colours_.shine);
    gradient.setColorAt(0.35, colours_.body);
    gradient.setColorAt(1.0, colours_.shade);
    painter.setPen(QPen(colours_.outline, Line(1.0), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // Flat drawing returns before the half-transparent shine, which would blend in colours outside
    // the given set.
    if (flat_) {
        painter.setBrush(colours_.body);
        painter.drawPath(body);
        return;
    }
    painter.setBrush(gradient);
    painter.drawPath(body);
    // A small shine on the upper left.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 110));
    painter.drawEllipse(QPointF(-0.30, -0.42), 0.10, 0.07);
}

void StarPainter::PaintSqueezedEyes(QPainter& painter) const
{
    painter.setPen(InkPen());
    painter.setBrush(Qt::NoBrush);
    painter.drawPolyline(QPolygonF({QPointF(-0.46, -0.20), QPointF(-0.22, -0.06), QPointF(-0.46, 0.06)}));
    painter.drawPolyline(QPolygonF({QPointF(0.46, -0.20), QPointF(0.22, -0.06), QPointF(0.46, 0.06)}));
}

// Leaves the painter without a pen, but in flat mode leaves it untouched, so callers set pen and
// brush again before they draw on.
void StarPainter::PaintBlush(QPainter& painter) const
{
    if (flat_)
        return;
    painter.setPen(Qt::NoPen);
    painter.setBrush(colours_.blush);
    painter.drawEllipse(QPointF(-0.52, 0.20), 0.11, 0.07);
    painter.drawEllipse(QPointF(0.52, 0.20), 0.11, 0.07);
}

void StarPainter::PaintFace(QPainter& painter, StarFace face) const
{
    const QPen ink = InkPen();
    auto openMouth = [&](double halfWidth, double depth, bool tongue) {
        QPainterPath mouth;
        mouth.moveTo(-halfWidth, 0.08);
        // A cubic with both control points at one height goes three quarters of the way to them,
        // so 1.3 * depth puts the lowest point at 0.975 * depth, close to the depth asked for.
        mouth.cubicTo(-halfWidth, 0.08 + depth * 1.3, halfWidth, 0.08 + depth * 1.3, halfWidth, 0.08);
        mouth.closeSubpath();
        painter.setPen(ink);
        painter.setBrush(colours_.mouth);
        painter.drawPath(mouth);
        if (tongue) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(colours_.tongue);
            painter.drawEllipse(QPointF(0.0, 0.08 + depth * 0.80), halfWidth * 0.50, depth * 0.22);
        }
    };
    switch (face) {
    case StarFace::None:
        return;
    case StarFace::Calm: {
        painter.setPen(ink);
        painter.setBrush(Qt::NoBrush);
        QPainterPath eyes;
        eyes.moveTo(-0.46, -0.14);
        eyes.quadTo(-0.34, 0.00, -0.20, -0.14);
        eyes.moveTo(0.20, -0.14);
        eyes.quadTo(0.34, 0.00, 0.46, -0.14);
        painter.drawPath(eyes);
        PaintBlush(painter);
        // Needed in flat mode, where PaintBlush returns early and the ink pen is still set.
        painter.setPen(Qt::NoPen);
        painter.setBrush(colours_.mouth.darker(130));
        painter.drawEllipse(QPointF(0.0, 0.22), 0.10, 0.11);
        return;
    }
    case StarFace::LaughingWide:
        PaintSqueezedEyes(painter);
        PaintBlush(painter);
        openMouth(0.24, 0.26, true);
        return;
    case StarFace::LaughingSmall:
        PaintSqueezedEyes(painter);
        PaintBlush(painter);
        openMouth(0.17, 0.17, false);
        return;
    case StarFace::Smiling: {
        PaintSqueezedEyes(painter);
        PaintBlush(painter);
        QPainterPath smile;
        smile.moveTo(-0.22, 0.10);
        smile.quadTo(0.0, 0.40, 0.22, 0.10);
        // PaintBlush may have removed the pen, without which the smile would not show.
        painter.setPen(ink);
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(smile);
        return;
    }
    case StarFace::Plain:
        painter.setPen(ink);
        painter.drawLine(QPointF(-0.44, -0.10), QPointF(-0.20, -0.10));
        painter.drawLine(QPointF(0.20, -0.10), QPointF(0.44, -0.10));
        painter.drawLine(QPointF(-0.14, 0.22), QPointF(0.14, 0.22));
        return;
    case StarFace::Tired:
        painter.setPen(ink);
        painter.drawLine(QPointF(-0.44, -0.16), QPointF(-0.20, -0.06));
        painter.drawLine(QPointF(0.20, -0.06), QPointF(0.44, -0.16));
        painter.setBrush(colours_.mouth);
        painter.drawEllipse(QPointF(0.0, 0.22), 0.07, 0.05);
        return;
    }
}
