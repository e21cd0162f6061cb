/*
 * Keeps a drawing in 32-bit images, shows it in a widget, and copies blocks of pixels between such
 * images. persistent_ holds what lasts; screen_ is a copy of it that takes the drawing done while
 * autoRedraw_ is off, and transientShown_ says which of the two is on view. A drawing method
 * paints on the image that Target picks, ends its painter and then calls Drawn, which brings the
 * result to the view. Cls, Refresh and SetBackColor return to the persistent image and so drop
 * transient drawing.
 */
#include "toolkit/drawing_surface.h"

#include <algorithm>
#include <cstring>

#include <QPainter>
#include <QWidget>

#include "toolkit/vb_color.h"
#include "toolkit/scale_unit.h"

namespace tk {
namespace {

// Or-ed into the results of AND and XOR to keep pixels opaque: XOR of two opaque pixels would
// leave an alpha of FF ^ FF = 0.
constexpr uint32_t kOpaque = 0xFF000000u;

bool Is32Bit(const QImage* image)
{
    return image && !image->isNull() && image->depth() == 32;
}

QPainter::CompositionMode ModeOf(int drawMode)
{
    switch (drawMode) {
    case vbMergePen: return QPainter::RasterOp_SourceOrDestination;
    case vbMaskPen: return QPainter::RasterOp_SourceAndDestination;
    default: return QPainter::CompositionMode_SourceOver;
    }
}

// One row of distinct images: written so that the compiler vectorises it.
// Four pixels at a time (GCC's generic vectors: SIMD where the target has it).
using FourPixels = uint32_t __attribute__((vector_size(16)));

// op is called with vectors of four pixels and with single pixels, so it must be generic. The
// pointers are promised not to alias, which rules out rows of one image. A width of 10 takes two
// steps of four, then columns 8 and 9 singly.
template <typename Op>
void BlitRow(uint32_t* __restrict to, const uint32_t* __restrict from, int width, Op op)
{
    int c = 0;
    for (; c + 4 <= width; c += 4) {
        FourPixels source, destination;
        // Through memcpy, as a row may start at any pixel and not on a 16-byte boundary.
        std::memcpy(&source, from + c, sizeof source);
        std::memcpy(&destination, to + c, sizeof destination);
        destination = op(source, destination);
        std::memcpy(to + c, &destination, sizeof destination);
    }
    for (; c < width; ++c)
        to[c] = op(from[c], to[c]);
}

template <typename Op>
void BlitRows(QImage& destination, int x, int y, int width, int height, const QImage& source, int sourceX,
              int sourceY, Op op)
{
    const bool sameImage = &destination == &source;
    // Within one image, go in an order that reads every source pixel before it is overwritten.
    const bool bottomUp = sameImage && sourceY < y;
    // Moving rows 0 to 2 down by one copies row 2 first, then 1, then 0. A move to the right
    // within the same rows starts at the last column likewise.
    const bool rightToLeft = sameImage && sourceY == y && sourceX < x;
    uchar* destinationBits = destination.bits();
    // bits() may detach the image and so move its pixels; within one image the source must be read
    // through the pointer it returned.
    const uchar* sourceBits = sameImage ? destinationBits : source.constBits();
    const qsizetype destinationStride = destination.bytesPerLine();
    const qsizetype sourceStride = source.bytesPerLine();
    for (int row = 0; row < height; ++row) {
        const int r = bottomUp ? height - 1 - row : row;
        auto* to = reinterpret_cast<uint32_t*>(destinationBits + (y + r) * destinationStride) + x;
        const auto* from = reinterpret_cast<const uint32_t*>(sourceBits + (sourceY + r) * sourceStride) + sourceX;
        if (!sameImage) {
            BlitRow(to, from, width, op);
        } else if (rightToLeft) {
            for (int c = width - 1; c >= 0; --c)
                to[c] = op(from[c], to[c]);
        } else {
            for (int c = 0; c < width; ++c)
                to[c] = op(from[c], to[c]);
        }
    }
}

}  // namespace

// False means a null or not 32-bit image, an empty extent or an unknown operation. A block that
// clipping removes entirely counts as done, and the operation is then not looked at.
bool BitBlt(HDC destination, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
            uint32_t rasterOperation)
{
    if (!Is32Bit(destination) || !Is32Bit(source) || width <= 0 || height <= 0)
        return false;
    // Clip against both images, moving the other rectangle along.
    const auto clipStart = [](int& a, int& b, int& extent) {
        // With x = -5, sourceX = 2 and width = 10 the shift is 5, giving x = 0, sourceX = 7 and
        // width = 5. The far ends are cut once both starts are in range.
        const int shift = std::max({0, -a, -b});
        a += shift;
        b += shift;
        extent -= shift;
    };
    clipStart(x, sourceX, width);
    clipStart(y, sourceY, height);
    width = std::min({width, destination->width() - x, source->width() - sourceX});
    height = std::min({height, destination->height() - y, source->height() - sourceY});
    if (width <= 0 || height <= 0)
        return true;

    switch (rasterOperation) {
    case SRCCOPY:
        // Source and target may overlap within one image, which memcpy does not allow, so that
        // case needs the ordering in BlitRows.
        if (destination == source) {
            BlitRows(*destination, x, y, width, height, *source, sourceX, sourceY,
                     [](auto s, auto) { return s; });
        } else {
            uchar* to = destination->bits();
            const uchar* from = source->constBits();
            for (int row = 0; row < height; ++row) {
                std::memcpy(to + (y + row) * destination->bytesPerLine() + x * 4,
                            from + (sourceY + row) * source->bytesPerLine() + sourceX * 4, size_t(width) * 4);
            }
        }
        return true;
    case SRCAND:
        BlitRows(*destination, x, y, width, height, *source, sourceX, sourceY,
                 [](auto s, auto d) { return (s & d) | kOpaque; });
        return true;
    case SRCINVERT:
        BlitRows(*destination, x, y, width, height, *source, sourceX, sourceY,
                 [](auto s, auto d) { return (s ^ d) | kOpaque; });
        return true;
    default:
        return false;
    }
}

// A QImage without width or height is null and cannot be painted on, hence at least one pixel each
// way.
DrawingSurface::DrawingSurface(QWidget& view, int widthPixels, int heightPixels)
    : view_(view), persistent_(std::max(widthPixels, 1), std::max(heightPixels, 1), QImage::Format_RGB32)
{
    persistent_.fill(ToQColor(backColor_));
}

void DrawingSurface::SetBackColor(uint32_t vbColor)
{
    backColor_ = vbColor;
    persistent_.fill(ToQColor(backColor_));
    ShowPersistent();
}

// Keeps the top left part of the persistent drawing. From 100 x 80 to 120 x 60, BitBlt clips the
// copy to 100 x 60 and the 20 new columns keep the background colour. Transient drawing is
// dropped; painting is only scheduled, and the observer is not called.
void DrawingSurface::Resize(int widthPixels, int heightPixels)
{
    widthPixels = std::max(widthPixels, 1);
    heightPixels = std::max(heightPixels, 1);
    if (persistent_.size() == QSize(widthPixels, heightPixels))
        return;
    QImage resized(widthPixels, heightPixels, QImage::Format_RGB32);
    resized.fill(ToQColor(backColor_));
    BitBlt(&resized, 0, 0, widthPixels, heightPixels, &persistent_, 0, 0, SRCCOPY);
    persistent_ = std::move(resized);
    screen_ = QImage();
    transientShown_ = false;
    view_.update();
}

// With autoRedraw_ off the persistent drawing survives, and only what was drawn over it
// disappears.
void DrawingSurface::Cls()
{
    if (autoRedraw_)
        persistent_.fill(ToQColor(backColor_));
    ShowPersistent();
}

void DrawingSurface::Refresh()
{
    ShowPersistent();
}

void DrawingSurface::ShowPersistent()
{
    // Cleared first, because repaint can paint at once and PaintOn chooses its image by this flag.
    transientShown_ = false;
    view_.repaint();
    if (observer_)
        observer_(ScreenImage());
}

const QImage& DrawingSurface::ScreenImage() const
{
    return transientShown_ ? screen_ : persistent_;
}

void DrawingSurface::PaintOn(QWidget& view) const
{
    QPainter painter(&view);
    painter.drawImage(0, 0, ScreenImage());
}

// The first drawing with autoRedraw_ off copies the persistent image into screen_; later ones add
// to that copy until the persistent image is shown again. Callers must end their painter before
// calling Drawn, which may paint from this very image.
QImage& DrawingSurface::Target()
{
    if (autoRedraw_)
        return persistent_;
    if (!transientShown_) {
        // Start the screen image from the persistent one, reusing its buffer when the size fits.
        if (screen_.size() != persistent_.size() || screen_.format() != persistent_.format())
            screen_ = QImage(persistent_.size(), persistent_.format());
        BitBlt(&screen_, 0, 0, persistent_.width(), persistent_.height(), &persistent_, 0, 0, SRCCOPY);
        transientShown_ = true;
    }
    return screen_;
}

// With autoRedraw_ on, painting is scheduled, so several drawings can share one paint; while
// transient drawing is on view, the change stays unseen until the persistent image is shown. With
// it off, repaint shows each drawing at once and the observer is told.
void DrawingSurface::Drawn()
{
    if (autoRedraw_) {
        if (!transientShown_)
            view_.update();
        return;
    }
    view_.repaint();
    if (observer_)
        observer_(screen_);
}

QPoint DrawingSurface::ToPixels(double x, double y) const
{
    return {UnitsToPixels(x, pixelsPerUnit_), UnitsToPixels(y, pixelsPerUnit_)};
}

// The target is in the surface's units, the source rectangle in the picture's own pixels.
// drawMode_ has no effect here: the picture goes over what is there.
void DrawingSurface::PaintPicture(const QImage& picture, double x, double y, double width, double height,
                                  double sourceX, double sourceY, double sourceWidth, double sourceHeight)
{
    if (picture.isNull())
        return;
    {
        QPainter painter(&Target());
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        const QRectF target(x * pixelsPerUnit_, y * pixelsPerUnit_, width * pixelsPerUnit_, height * pixelsPerUnit_);
        painter.drawImage(target, picture, QRectF(sourceX, sourceY, sourceWidth, sourceHeight));
    }
    Drawn();
}

void DrawingSurface::PaintPicture(const QImage& picture, double x, double y, double width, double height)
{
    PaintPicture(picture, x, y, width, height, 0, 0, picture.width(), picture.height());
}

void DrawingSurface::Line(double x1, double y1, double x2, double y2, uint32_t vbColor)
{
    {
        QPainter painter(&Target());
        painter.setCompositionMode(ModeOf(drawMode_));
        const int width = std::max(drawWidth_, 1);
        painter.setPen(QPen(ToQColor(vbColor), width, Qt::SolidLine, width > 1 ? Qt::RoundCap : Qt::FlatCap,
                            Qt::RoundJoin));
        const QPoint from = ToPixels(x1, y1);
        const QPoint to = ToPixels(x2, y2);
        // The one-pixel pen has flat caps, so a line within one pixel is drawn as a point. Wider
        // pens leave a dot through their round caps.
        if (from == to && width == 1)
            painter.drawPoint(from);
        else
            painter.drawLine(from, to);
    }
    Drawn();
}

void DrawingSurface::FilledBox(double x1, double y1, double x2, double y2, uint32_t vbColor)
{
    {
        QPainter painter(&Target());
        painter.setCompositionMode(ModeOf(drawMode_));
        const QPoint a = ToPixels(x1, y1);
        const QPoint b = ToPixels(x2, y2);
        // The corners may come in either order. A QRect made from two points includes both: (2, 3)
        // to (5, 3) is 4 x 1 pixels.
        const QRect box(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                        QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
        painter.fillRect(box, ToQColor(vbColor));
    }
    Drawn();
}

void DrawingSurface::Circle(double x, double y, double radius, uint32_t vbColor)
{
    {
        QPainter painter(&Target());
        painter.setCompositionMode(ModeOf(drawMode_));
        painter.setPen(QPen(ToQColor(vbColor), std::max(drawWidth_, 1)));
        painter.setBrush(Qt::NoBrush);
        // Centre and radius stay fractional, unlike the ends of Line and FilledBox, which ToPixels
        // turns into whole pixels.
        const double r = radius * pixelsPerUnit_;
        painter.drawEllipse(QPointF(x * pixelsPerUnit_, y * pixelsPerUnit_), r, r);
    }
    Drawn();
}

}  // namespace tk
