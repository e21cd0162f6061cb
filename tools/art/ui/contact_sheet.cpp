/*
 * Lays pictures out from left to right in rows on one wide sheet and writes it as a single image.
 * save works in two passes: the first loads and places the pictures, the second paints them,
 * because the sheet's height is known only once the last row is placed. A failed write is reported
 * but does not end the program.
 */
#include "contact_sheet.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdio>

ContactSheet::ContactSheet(const QDir& pictures, const QStringList& paths)
    : m_pictures(pictures)
    , m_paths(paths)
{
}

void ContactSheet::save(const QString& file) const
{
    constexpr int sheetWidth = 1800;
    constexpr int gap = 8;
    struct Placed { QImage image; QPoint at; int zoom; };
    std::vector<Placed> placed;
    int x = gap;
    int y = gap;
    int rowHeight = 0;
    for (const QString& path : m_paths) {
        const QImage image(m_pictures.filePath(path));
        // Small pictures are enlarged more: a width of 16 becomes 96, 123 becomes 369, and
        // anything wider is doubled.
        const int zoom = image.width() <= 16 ? 6 : image.width() <= 123 ? 3 : 2;
        const QSize size = image.size() * zoom;
        // Starts a new row when the picture and its right-hand gap would pass the sheet's edge,
        // below the tallest picture of the finished row.
        if (x + size.width() + gap > sheetWidth) {
            x = gap;
            y += rowHeight + gap;
            rowHeight = 0;
        }
        placed.push_back({image, {x, y}, zoom});
        x += size.width() + gap;
        rowHeight = std::max(rowHeight, size.height());
    }
    QImage sheet(sheetWidth, y + rowHeight + gap, QImage::Format_RGB32);
    sheet.fill(QColor(0x60, 0x60, 0x60));
    QPainter painter(&sheet);
    for (const Placed& p : placed) {
        const QRect target(p.at, p.image.size() * p.zoom);
        for (int cy = 0; cy < target.height(); cy += 8)
            for (int cx = 0; cx < target.width(); cx += 8)
                painter.fillRect(QRect(target.x() + cx, target.y() + cy, 8, 8).intersected(target),
                                 ((cx + cy) / 8) % 2 ? QColor(0xB0, 0xB0, 0xB0) : QColor(0xE0, 0xE0, 0xE0));
        painter.drawImage(target, p.image);
    }
    painter.end();
    if (!sheet.save(file))
        std::fprintf(stderr, "ui_art: cannot write %s\n", qPrintable(file));
}
