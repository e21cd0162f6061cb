#pragma once
// The program icon (1) and the star icons (101-103, 111-115, 121-123), drawn at any size: a star
// figure, for the star icons before a coloured disc, with a purple drop shadow on a transparent
// ground. The result has only fully opaque and fully transparent pixels, as an icon mask needs.

#include <QImage>
#include <QList>

class QPainter;

class IconArt {
public:
    static QList<int> Ids();

    // flat: one colour per part from the sixteen standard colours, without smoothing, for the
    // sixteen-colour images.
    static QImage Render(int id, int size, bool flat);

private:
    static void PaintFigure(QPainter& painter, int id, int size, bool flat);
    static QImage WithShadow(const QImage& figure, int offset, QColor colour);
    static QImage Hardened(const QImage& picture);
};
