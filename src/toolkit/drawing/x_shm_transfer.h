#pragma once
// Pixels sent to an X window from shared memory of our own, with no Qt repaint and no heap
// allocation per transfer: the image is copied into one of two buffers of one segment, in turn, and
// the X server reads it from there. A buffer is written again only two transfers later, when the
// server has long read it.

#include <cstdint>
#include <memory>

#include <QRegion>
#include <QSize>

class QImage;
class QWindow;

namespace tk {

class XShmTransfer {
public:
    // For `window` (a top-level window on X11) and pictures of `size`; null when the display is not
    // X11, the server has no shared memory for us (a remote display) or the window has no X window.
    static std::unique_ptr<XShmTransfer> Open(QWindow& window, QSize size);
    ~XShmTransfer();
    XShmTransfer(const XShmTransfer&) = delete;
    XShmTransfer& operator=(const XShmTransfer&) = delete;

    QSize Size() const { return size_; }
    // Sends the rectangles of `area` (picture coordinates) of `picture`, a 32-bit image of Size(),
    // to the window at `offset` from its top-left corner.
    void Send(const QImage& picture, const QRegion& area, QPoint offset);

    struct Segment;

private:
    XShmTransfer(std::unique_ptr<Segment> segment, QSize size);

    std::unique_ptr<Segment> segment_;
    QSize size_;
    int nextBuffer_ = 0;
};

}  // namespace tk
