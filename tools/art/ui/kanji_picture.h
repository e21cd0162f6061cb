#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainterPath>
#include <QString>

// Kanji lettering in one colour on a transparent ground, one square cell per character.
// A glyph is thickened by outlining it with a round pen: `weight` pixels wide for a simple glyph,
// less for a dense one (down to `denseWeight`) so that its strokes stay apart.
// A glyph fills its cell by its longer side; `maxStretch` above 1 also stretches its shorter side
// towards the cell, by at most that factor, so that the glyphs of a font whose drawings differ
// in shape (a brush font's wide 蠍, its narrow 蟹) stand one even size.
class KanjiPicture {
public:
    static constexpr int cell = 110;

    KanjiPicture(const QFont& font, QColor colour, qreal weight, qreal denseWeight, qreal maxGrowth,
                 qreal maxStretch = 1);

    QImage render(const QString& kanji) const;

private:
    void drawGlyph(QImage& picture, QChar kanji, int cellIndex) const;
    qreal weightFor(const QPainterPath& glyph) const;

    QFont m_font;
    QColor m_colour;
    qreal m_weight = 0;
    qreal m_denseWeight = 0;
    qreal m_maxGrowth = 1;
    qreal m_maxStretch = 1;
};
