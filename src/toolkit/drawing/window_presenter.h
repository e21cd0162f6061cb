#pragma once
// Puts a widget's picture on the screen at once without a Qt repaint, so that showing a frame
// allocates nothing: the picture goes into the window's backing store (what Qt shows again when
// the window is uncovered) and, on X11, to the X server from shared memory of our own. Opaque
// controls over the widget are left as they are. Where that cannot be done (a scaled screen, a
// see-through control over the picture, another window system) Present says so, and the caller
// has Qt repaint.

#include <memory>
#include <vector>

#include <QImage>
#include <QRect>
#include <QRegion>

class QWidget;

namespace tk {

class XShmTransfer;

class WindowPresenter {
public:
    explicit WindowPresenter(QWidget& view);
    ~WindowPresenter();
    WindowPresenter(const WindowPresenter&) = delete;
    WindowPresenter& operator=(const WindowPresenter&) = delete;

    // Shows `picture`, a 32-bit image of the view's size; false when it was not shown.
    bool Present(const QImage& picture);

private:
    // A widget drawn over the view, in view coordinates.
    struct Cover {
        const QWidget* widget;
        QRect geometry;
        bool opaque;
        bool operator==(const Cover&) const = default;
    };
    struct Layout {
        QSize viewSize;
        QPoint offset;   // of the view in its window
        QRect clip;      // of the view's ancestors, in view coordinates
        std::vector<Cover> covers;
        bool operator==(const Layout&) const = default;
    };

    // The view's place and what covers it now, without allocating once the lists have grown.
    bool ReadLayout(Layout& layout) const;
    void AreaFrom(const Layout& layout);
    QImage* BackingStoreImage() const;
    bool SendToScreen(const QImage& picture);

    QWidget& view_;
    Layout layout_;          // of the last Present
    Layout current_;         // read anew at each Present, compared with layout_
    QRegion area_;           // the view's pixels that no widget covers
    bool presentable_ = false;
    std::unique_ptr<XShmTransfer> transfer_;
    unsigned long long transferWindow_ = 0;
};

}  // namespace tk
