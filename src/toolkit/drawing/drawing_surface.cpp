#include "toolkit/drawing/drawing_surface.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <QPaintEngine>
#include <QPainter>
#include <QWidget>

#include "toolkit/drawing/vb_color.h"
#include "toolkit/forms/scale_unit.h"
#include "toolkit/forms/window_exposure.h"

namespace tk {
namespace {

QPainter::CompositionMode ModeOf(int drawMode)
{
    switch (drawMode) {
    case vbMergePen: return QPainter::RasterOp_SourceOrDestination;
    case vbMaskPen: return QPainter::RasterOp_SourceAndDestination;
    default: return QPainter::CompositionMode_SourceOver;
    }
}

// The window's own image that a widget's painter draws into, when it takes the drawing's pixels as
// they are: 32-bit and not scaled. Null otherwise (a scaled screen, a grab into a pixmap).
QImage* UnscaledWindowImage(QPainter& painter)
{
    QPaintEngine* engine = painter.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster || painter.deviceTransform().type() > QTransform::TxTranslate)
        return nullptr;
    QPaintDevice* device = engine->paintDevice();
    if (!device || device->devType() != QInternal::Image)
        return nullptr;
    auto* image = static_cast<QImage*>(device);
    return ShowsCopiedPixels(*image) ? image : nullptr;
}

}  // namespace

DrawingSurface::DrawingSurface(QWidget& view, int widthPixels, int heightPixels)
    : view_(view),
      persistent_(std::max(widthPixels, 1), std::max(heightPixels, 1), QImage::Format_RGB32),
      presenter_(view),
      showWhenIdle_([this] { ShowWhenIdle(); })
{
    persistent_.fill(ToQColor(backColor_));
}

void DrawingSurface::SetBackColor(uint32_t vbColor)
{
    backColor_ = vbColor;
    persistent_.fill(ToQColor(backColor_));
    ShowPersistent();
}

void DrawingSurface::Resize(int widthPixels, int heightPixels)
{
    widthPixels = std::max(widthPixels, 1);
    heightPixels = std::max(heightPixels, 1);
    if (persistent_.size() == QSize(widthPixels, heightPixels))
        return;
    painter_.End();
    QImage resized(widthPixels, heightPixels, QImage::Format_RGB32);
    resized.fill(ToQColor(backColor_));
    BitBlt(&resized, 0, 0, widthPixels, heightPixels, &persistent_, 0, 0, SRCCOPY);
    persistent_ = std::move(resized);
    screen_ = QImage();
    transientShown_ = false;
    view_.update();
}

void DrawingSurface::Cls()
{
    if (autoRedraw_)
        persistent_.fill(ToQColor(backColor_));
    ShowPersistent();
}

void DrawingSurface::Refresh()
{
    WaitUntilOnScreen(view_);
    ShowPersistent();
}

void DrawingSurface::ShowPersistent()
{
    transientShown_ = false;
    showWhenIdle_.Cancel();
    // Where Qt repaints, it leaves out the opaque children (controls that paint all their pixels).
    if (!presenter_.Present(persistent_))
        view_.repaint(view_.rect());
    if (observer_)
        observer_(ScreenImage());
}

void DrawingSurface::ShowWhenIdle()
{
    if (transientShown_ || !presenter_.Present(persistent_))
        view_.update();
}

HDC DrawingSurface::hDC()
{
    painter_.End();   // the caller may paint on it
    return &persistent_;
}

const QImage& DrawingSurface::ScreenImage() const
{
    return transientShown_ ? screen_ : persistent_;
}

void DrawingSurface::PaintOn(QWidget& view, const QRegion& region) const
{
    QPainter painter(&view);
    const QImage& image = ScreenImage();
    if (QImage* window = UnscaledWindowImage(painter)) {
        // The painter would copy the same rows, at the cost of a clip for every rectangle.
        const QPoint offset = painter.deviceTransform().map(QPoint(0, 0));
        for (const QRect& rect : region)
            BitBlt(window, rect.x() + offset.x(), rect.y() + offset.y(), rect.width(), rect.height(), &image, rect.x(),
                   rect.y(), SRCCOPY);
        return;
    }
    const qreal scale = view.devicePixelRatioF();
    if (scale != std::floor(scale)) {
        // At a fractional screen scale, rectangles that meet at a logical edge need not meet on the
        // screen: one image over the whole region leaves no seam between them.
        const QRect bounds = region.boundingRect();
        painter.drawImage(bounds.topLeft(), image, bounds);
        return;
    }
    // Rectangle by rectangle: under a clip of several rectangles (opaque controls cut out of it)
    // Qt blends every pixel, within one rectangle it copies rows.
    for (const QRect& rect : region) {
        painter.setClipRect(rect);
        painter.drawImage(rect.topLeft(), image, rect);
    }
}

QImage& DrawingSurface::Target()
{
    if (autoRedraw_)
        return persistent_;
    if (!transientShown_) {
        // Start the screen image from the persistent one, reusing its buffer when the size fits.
        if (screen_.size() != persistent_.size() || screen_.format() != persistent_.format()) {
            painter_.End();
            screen_ = QImage(persistent_.size(), persistent_.format());
        }
        BitBlt(&screen_, 0, 0, persistent_.width(), persistent_.height(), &persistent_, 0, 0, SRCCOPY);
        transientShown_ = true;
    }
    return screen_;
}

void DrawingSurface::Drawn(const QRect& touched)
{
    if (autoRedraw_) {
        // Shown at the next Refresh or when the event loop is idle.
        if (!transientShown_)
            showWhenIdle_.Request();
        return;
    }
    // Only the pixels drawn need painting again.
    const QRect area = touched.intersected(view_.rect());
    if (holds_ > 0) {
        heldArea_ |= area;
        return;
    }
    RepaintNow(area);
}

void DrawingSurface::RepaintNow(const QRect& area)
{
    WaitUntilOnScreen(view_);
    view_.repaint(area);
    if (observer_)
        observer_(screen_);
}

DrawingSurface::HeldScreen::HeldScreen(DrawingSurface& surface) : surface_(surface)
{
    ++surface_.holds_;
}

DrawingSurface::HeldScreen::~HeldScreen()
{
    if (--surface_.holds_ > 0 || surface_.heldArea_.isEmpty())
        return;
    const QRect area = std::exchange(surface_.heldArea_, QRect());
    if (surface_.transientShown_)
        surface_.RepaintNow(area);
}

QPoint DrawingSurface::ToPixels(double x, double y) const
{
    return {UnitsToPixels(x, pixelsPerUnit_), UnitsToPixels(y, pixelsPerUnit_)};
}

void DrawingSurface::PaintPicture(const QImage& picture, double x, double y, double width, double height,
                                  double sourceX, double sourceY, double sourceWidth, double sourceHeight)
{
    if (picture.isNull())
        return;
    QPainter& painter = painter_.On(Target());
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF target(x * pixelsPerUnit_, y * pixelsPerUnit_, width * pixelsPerUnit_, height * pixelsPerUnit_);
    painter.drawImage(target, picture, QRectF(sourceX, sourceY, sourceWidth, sourceHeight));
    Drawn(target.normalized().toAlignedRect().adjusted(-1, -1, 1, 1));
}

void DrawingSurface::PaintPicture(const QImage& picture, double x, double y, double width, double height)
{
    PaintPicture(picture, x, y, width, height, 0, 0, picture.width(), picture.height());
}

void DrawingSurface::Line(double x1, double y1, double x2, double y2, uint32_t vbColor)
{
    const int width = std::max(drawWidth_, 1);
    const QPoint from = ToPixels(x1, y1);
    const QPoint to = ToPixels(x2, y2);
    QPainter& painter = painter_.On(Target());
    painter.setCompositionMode(ModeOf(drawMode_));
    painter.setPen(painter_.Pen(ToQColor(vbColor), width, width > 1 ? Qt::RoundCap : Qt::FlatCap, Qt::RoundJoin));
    if (from == to && width == 1)
        painter.drawPoint(from);
    else
        painter.drawLine(from, to);
    Drawn(QRect(from, to).normalized().adjusted(-width, -width, width, width));
}

void DrawingSurface::FilledBox(double x1, double y1, double x2, double y2, uint32_t vbColor)
{
    const QPoint a = ToPixels(x1, y1);
    const QPoint b = ToPixels(x2, y2);
    const QRect box(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                    QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
    QPainter& painter = painter_.On(Target());
    painter.setCompositionMode(ModeOf(drawMode_));
    painter.fillRect(box, ToQColor(vbColor));
    Drawn(box);
}

void DrawingSurface::Circle(double x, double y, double radius, uint32_t vbColor)
{
    const int width = std::max(drawWidth_, 1);
    const QPointF centre(x * pixelsPerUnit_, y * pixelsPerUnit_);
    const double r = radius * pixelsPerUnit_;
    QPainter& painter = painter_.On(Target());
    painter.setCompositionMode(ModeOf(drawMode_));
    painter.setPen(painter_.Pen(ToQColor(vbColor), width, Qt::SquareCap, Qt::BevelJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(centre, r, r);
    const double reach = std::abs(r) + width;
    Drawn(QRectF(centre.x() - reach, centre.y() - reach, 2 * reach, 2 * reach).toAlignedRect());
}

}  // namespace tk
