/*
 * Keeps one QPainter active between calls and reuses pens from a small ring.
 */
#include "toolkit/drawing/image_painter.h"

namespace tk {

QPainter& ImagePainter::On(QImage& image)
{
    // The image is known by its address alone, so one replaced in place needs End first.
    if (painter_.isActive() && painter_.device() == &image)
        return painter_;
    End();
    painter_.begin(&image);
    return painter_;
}

void ImagePainter::End()
{
    if (painter_.isActive())
        painter_.end();
}

const QPen& ImagePainter::Pen(const QColor& color, int width, Qt::PenCapStyle cap, Qt::PenJoinStyle join)
{
    for (const QPen& pen : pens_) {
        if (pen.style() == Qt::SolidLine && pen.color() == color && pen.width() == width && pen.capStyle() == cap &&
            pen.joinStyle() == join)
            return pen;
    }
    QPen& replaced = pens_[nextPenReplaced_];
    // The slots are refilled in turn, however recently a pen was used; a returned reference holds
    // until its slot comes round again.
    nextPenReplaced_ = (nextPenReplaced_ + 1) % kPensKept;
    replaced = QPen(color, width, Qt::SolidLine, cap, join);
    return replaced;
}

}  // namespace tk
