/*
 * Copies a picture into the window's backing store and then to the screen, wherever no other
 * widget covers the view. Present reads the widget layout each time but works out the uncovered
 * area again only when the layout differs from the last one. The copy and the transfer both use
 * that area and the offset in layout_, so these must be settled first. A false result can come
 * after the store has been written, when the transfer cannot be opened.
 */
#include "toolkit/drawing/window_presenter.h"

#include <algorithm>

#include <QBackingStore>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include "toolkit/drawing/bit_blt.h"
#include "toolkit/drawing/x_shm_transfer.h"

namespace tk {
namespace {

enum class Screen { X11, Offscreen, Other };

Screen ScreenKind()
{
    // The answer is kept for the whole run, so the first call must come after the application
    // object exists; before that the platform name is empty.
    static const Screen kind = [] {
        const QString name = QGuiApplication::platformName();
        if (name == QLatin1String("xcb"))
            return Screen::X11;
        // There the backing store is what the screen shows.
        if (name == QLatin1String("offscreen"))
            return Screen::Offscreen;
        return Screen::Other;
    }();
    return kind;
}

bool PaintsAllItsPixels(const QWidget& widget)
{
    // A mask leaves pixels inside the geometry unpainted, whatever the attributes below promise.
    if (!widget.mask().isEmpty())
        return false;
    if (widget.testAttribute(Qt::WA_OpaquePaintEvent))
        return true;
    return widget.autoFillBackground() && widget.palette().brush(widget.backgroundRole()).isOpaque();
}

}  // namespace

WindowPresenter::WindowPresenter(QWidget& view) : view_(view) {}

WindowPresenter::~WindowPresenter() = default;

bool WindowPresenter::ReadLayout(Layout& layout) const
{
    layout.covers.clear();
    layout.viewSize = view_.size();
    const auto addCovers = [&layout](const QObjectList& widgets, qsizetype from, QPoint viewInParent) {
        for (qsizetype i = from; i < widgets.size(); ++i) {
            const auto* widget = qobject_cast<const QWidget*>(widgets[i]);
            if (!widget || widget->isWindow() || !widget->isVisible())
                continue;
            const QRect geometry = widget->geometry().translated(-viewInParent);
            if (geometry.intersects(layout.clip))
                layout.covers.push_back({widget, geometry, PaintsAllItsPixels(*widget)});
        }
    };
    // The view's own controls, then, level by level up to the window, the widgets stacked above
    // the view or its ancestor, and the ancestors' bounds.
    QPoint viewInParent(0, 0);
    // The clip must be set before the first addCovers, which drops widgets outside it.
    layout.clip = view_.rect();
    addCovers(view_.children(), 0, viewInParent);
    for (const QWidget* widget = &view_; !widget->isWindow(); widget = widget->parentWidget()) {
        if (widget->internalWinId())
            return false;   // a window of its own within the window
        const QWidget* parent = widget->parentWidget();
        // The widget's position is added before the parent's bounds and siblings are translated by
        // it. A view at (10, 20) in a frame at (5, 5) of the window gives (10, 20), then (15, 25),
        // which becomes the offset.
        viewInParent += widget->pos();
        layout.clip &= parent->rect().translated(-viewInParent);
        const QObjectList& siblings = parent->children();
        // children() runs from the bottom of the stack to the top, so only the siblings after this
        // widget can lie over it.
        addCovers(siblings, siblings.indexOf(widget) + 1, viewInParent);
    }
    layout.offset = viewInParent;
    return true;
}

void WindowPresenter::AreaFrom(const Layout& layout)
{
    // One see-through cover rules out the direct way, since its pixels depend on the picture
    // beneath and must be blended again.
    presentable_ = std::all_of(layout.covers.begin(), layout.covers.end(), [](const Cover& c) { return c.opaque; });
    area_ = QRegion(layout.clip);
    for (const Cover& cover : layout.covers)
        area_ -= cover.geometry;
}

QImage* WindowPresenter::BackingStoreImage() const
{
    QBackingStore* store = view_.backingStore();
    QPaintDevice* device = store ? store->paintDevice() : nullptr;
    if (!device || device->devType() != QInternal::Image)
        return nullptr;
    auto* image = static_cast<QImage*>(device);
    // Written in place: a shared image would be copied at the first write.
    if (!ShowsCopiedPixels(*image) || !image->isDetached())
        return nullptr;
    // Present copies without further bounds checks, so the whole area must fit in the store. A
    // view covered completely has a null bounding rectangle, which contains() refuses, and so goes
    // to the caller's repaint.
    const QRect placed = area_.boundingRect().translated(layout_.offset);
    return image->rect().contains(placed) ? image : nullptr;
}

bool WindowPresenter::SendToScreen(const QImage& picture)
{
    if (ScreenKind() == Screen::Offscreen)
        return true;
    QWindow* window = view_.window()->windowHandle();
    const auto windowId = static_cast<unsigned long long>(window->winId());
    // A transfer serves one window and one picture size. After a failed Open the pointer is null,
    // so the next call tries again.
    if (!transfer_ || transferWindow_ != windowId || transfer_->Size() != picture.size()) {
        transfer_ = XShmTransfer::Open(*window, picture.size());
        transferWindow_ = windowId;
    }
    if (!transfer_)
        return false;
    transfer_->Send(picture, area_, layout_.offset);
    return true;
}

bool WindowPresenter::Present(const QImage& picture)
{
    if (ScreenKind() == Screen::Other || !view_.isVisible() || view_.devicePixelRatioF() != 1.0
        || picture.format() != QImage::Format_RGB32 || picture.size() != view_.size())
        return false;
    const QWindow* window = view_.window()->windowHandle();
    // When ReadLayout gives up halfway, only current_ is left incomplete; layout_ and the area
    // still match each other.
    if (!window || !window->isExposed() || !ReadLayout(current_))
        return false;
    // Swapping keeps the buffers of both cover lists for later calls. AreaFrom has to follow it,
    // as layout_ holds the new layout only then.
    if (!(current_ == layout_)) {
        std::swap(current_, layout_);
        AreaFrom(layout_);
    }
    if (!presentable_)
        return false;
    QImage* store = BackingStoreImage();
    if (!store)
        return false;
    // The area is in view coordinates, which are also the picture's because their sizes are equal;
    // only the store needs the offset.
    for (const QRect& rect : area_)
        BitBlt(store, rect.x() + layout_.offset.x(), rect.y() + layout_.offset.y(), rect.width(), rect.height(),
               &picture, rect.x(), rect.y(), SRCCOPY);
    return SendToScreen(picture);
}

}  // namespace tk
