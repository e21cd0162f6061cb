#include "kanji_picture.h"

#include <QPainter>
#include <QPainterPath>
#include <QTransform>

#include <algorithm>

namespace {
// Room kept free around a glyph inside its cell, besides the half pen width.
constexpr qreal kPadding = 3;
// Outline complexity (path elements) of a simple glyph and of the densest ones.
constexpr qreal kSimple = 80;
constexpr qreal kDense = 340;
} // namespace

KanjiPicture::KanjiPicture(const QFont& font, QColor colour, qreal weight, qreal denseWeight,
                           qreal maxGrowth, qreal maxStretch)
    : m_font(font)
    , m_colour(colour)
    , m_weight(weight)
    , m_denseWeight(denseWeight)
    , m_maxGrowth(maxGrowth)
    , m_maxStretch(maxStretch)
{
}

QImage KanjiPicture::render(const QString& kanji) const
{
    QImage picture(cell * int(kanji.size()), cell, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    for (int i = 0; i < kanji.size(); ++i)
        drawGlyph(picture, kanji.at(i), i);

    // Blending leaves rounding drift in the edge pixels: give every inked pixel the exact colour,
    // so that only the coverage (alpha) varies.
    const QRgb ink = m_colour.rgb() & 0x00FFFFFFu;
    for (int y = 0; y < picture.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x)
            line[x] = qAlpha(line[x]) == 0 ? 0 : (line[x] & 0xFF000000u) | ink;
    }
    return picture;
}

void KanjiPicture::drawGlyph(QImage& picture, QChar kanji, int cellIndex) const
{
    QPainterPath glyph;
    glyph.addText(0, 0, m_font, QString(kanji));
    glyph.setFillRule(Qt::WindingFill);
    const QRectF bounds = glyph.boundingRect();

    const qreal weight = weightFor(glyph);
    const qreal box = cell - 2 * kPadding - weight;
    // Fit the glyph to the cell, but let a small one grow only so far past the em square's fit.
    const qreal emFit = box / m_font.pixelSize();
    const qreal fit = std::min(box / bounds.width(), box / bounds.height());
    const qreal scale = std::min(fit, emFit * m_maxGrowth);
    const qreal scaleX = std::min(box / bounds.width(), scale * m_maxStretch);
    const qreal scaleY = std::min(box / bounds.height(), scale * m_maxStretch);

    QTransform place;
    place.translate(cellIndex * cell + cell / 2.0, cell / 2.0);
    place.scale(std::max(scale, scaleX), std::max(scale, scaleY));
    place.translate(-bounds.center().x(), -bounds.center().y());
    const QPainterPath shape = place.map(glyph);

    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(m_colour);
    if (weight > 0)
        painter.setPen(QPen(m_colour, weight, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    else
        painter.setPen(Qt::NoPen);
    painter.drawPath(shape);
}

qreal KanjiPicture::weightFor(const QPainterPath& glyph) const
{
    const qreal density = std::clamp((glyph.elementCount() - kSimple) / (kDense - kSimple), 0.0, 1.0);
    return m_weight + (m_denseWeight - m_weight) * density;
}
