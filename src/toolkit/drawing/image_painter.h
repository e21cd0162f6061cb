#pragma once
// A painter kept open on one image from one drawing call to the next, with the pens of the latest
// calls kept, so that drawing again allocates nothing. End() closes it before the image is handed
// to other code, replaced or resized.

#include <array>
#include <cstddef>

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPen>

namespace tk {

class ImagePainter {
public:
    // The painter on `image`, opened if it is not open on it yet; its composition mode, pen and
    // hints are those of the last call: set them for each drawing.
    QPainter& On(QImage& image);
    void End();
    // A solid pen, kept for later calls.
    const QPen& Pen(const QColor& color, int width, Qt::PenCapStyle cap, Qt::PenJoinStyle join);

private:
    static constexpr size_t kPensKept = 4;

    QPainter painter_;
    std::array<QPen, kPensKept> pens_;
    size_t nextPenReplaced_ = 0;
};

}  // namespace tk
