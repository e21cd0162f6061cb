#pragma once
// Writes an icon file: the directory, then one BMP image (palette, pixels, AND mask) per entry.

#include "icon_palette.h"

#include <QByteArray>
#include <QList>

class IcoWriter {
public:
    void Add(const IndexedIcon& image);
    QByteArray Bytes() const;

private:
    static QByteArray BitmapOf(const IndexedIcon& image);

    QList<IndexedIcon> images_;
};
