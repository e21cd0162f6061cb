#pragma once
// Draws the star character: a chubby, rounded five-pointed star with a face, in a unit where the
// star's outer radius is 1 and its centre is the origin (the painter's transform places it).

#include <QColor>
#include <QPainterPath>
#include <QPen>

class QPainter;

enum class StarFace {
    None,          // seen from behind or face down
    Calm,          // closed eyes (gentle arcs), small open mouth
    LaughingWide,  // eyes squeezed shut, mouth wide open
    LaughingSmall, // eyes squeezed shut, smaller open mouth
    Smiling,       // eyes squeezed shut, closed-mouth smile
    Plain,         // straight eyes and mouth
    Tired,         // drooping eyes, a small sigh
};

struct StarColours {
    QColor body{0xFF, 0xD8, 0x2A};
    QColor shine{0xFF, 0xF6, 0xB8};
    QColor shade{0xF2, 0xA8, 0x10};
    QColor outline{0x9A, 0x4A, 0x06};
    QColor ink{0x4A, 0x22, 0x08};
    QColor mouth{0xA8, 0x20, 0x28};
    QColor tongue{0xFF, 0x80, 0x90};
    QColor blush{0xFF, 0x90, 0x90};
};

// The colours of the sixteen-colour images: flat, from the standard palette.
StarColours FlatStarColours();

class StarPainter {
public:
    // pixelsPerUnit: the size of one star unit in pixels, to keep lines a pixel wide. With `flat`
    // the body has one colour and no shine.
    StarPainter(double pixelsPerUnit, const StarColours& colours, bool flat);

    // The star's outline, rounded at its points.
    QPainterPath Body() const;

    void Paint(QPainter& painter, StarFace face) const;

private:
    void PaintBody(QPainter& painter) const;
    void PaintFace(QPainter& painter, StarFace face) const;
    void PaintSqueezedEyes(QPainter& painter) const;
    void PaintBlush(QPainter& painter) const;
    QPen InkPen() const;
    double Line(double pixels) const;

    double pixelsPerUnit_ = 1.0;
    StarColours colours_;
    bool flat_ = false;
};
