/*
 * Puts parts of a picture into an X window by way of memory that this process and the X server
 * both map, so the pixels do not travel through the connection. Open checks that the display, the
 * extension and the pixel layout fit, obtains one segment twice the size of a picture and a
 * graphics context, and returns null if a check or the sharing fails. Send copies the wanted
 * rectangles into one half of that memory and queues a request for each, the halves taking turns.
 * The Segment owns what was obtained and gives it back when the transfer is destroyed.
 */
#include "toolkit/drawing/x_shm_transfer.h"

#include <cstring>

#include <sys/ipc.h>
#include <sys/mman.h>
#include <sys/shm.h>
#include <unistd.h>

#include <QGuiApplication>
#include <QImage>
#include <QWindow>

#include <xcb/shm.h>
#include <xcb/xcb.h>

namespace tk {

// What Open has obtained so far. A zero id or null memory marks a step not reached, and the
// destructor skips it, so Open can return at any point and leave the cleaning up to it.
struct XShmTransfer::Segment {
    xcb_connection_t* connection = nullptr;
    xcb_window_t window = 0;
    uint8_t depth = 0;
    xcb_gcontext_t gc = 0;
    xcb_shm_seg_t segment = 0;
    uint8_t* memory = nullptr;
    size_t mappedBytes = 0;   // memory mapped from the server's file, or 0 for System V memory
    size_t bufferBytes = 0;

    ~Segment()
    {
        // The connection goes with the application; the server frees what it held then.
        if (qGuiApp && connection) {
            if (segment)
                xcb_shm_detach(connection, segment);
            if (gc)
                xcb_free_gc(connection, gc);
            xcb_flush(connection);
        }
        // mappedBytes tells how the memory was made: mmap needs munmap with the same length, shmat
        // needs shmdt.
        if (memory && mappedBytes)
            munmap(memory, mappedBytes);
        else if (memory)
            shmdt(memory);
    }
};

namespace {

// Only Qt's X11 platform has one: the offscreen platform answers for an X display of its own.
xcb_connection_t* X11Connection()
{
    if (!qGuiApp || QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// The server takes depth-`depth` pixels as 32-bit words in our byte order.
bool TakesOur32BitPixels(xcb_connection_t* connection, uint8_t depth)
{
    const xcb_setup_t* setup = xcb_get_setup(connection);
    // Both sides ask "little-endian?", so two big-endian machines agree as well (false == false).
    const bool ourOrder = (QSysInfo::ByteOrder == QSysInfo::LittleEndian) == (setup->image_byte_order == XCB_IMAGE_ORDER_LSB_FIRST);
    if (!ourOrder)
        return false;
    for (auto it = xcb_setup_pixmap_formats_iterator(setup); it.rem; xcb_format_next(&it)) {
        // The depth alone does not settle the storage: depth 24 may be packed into 24 bits per
        // pixel, which the four-byte copies in Send would not fit.
        if (it.data->depth == depth)
            return it.data->bits_per_pixel == 32 && it.data->scanline_pad == 32;
    }
    return false;
}

// Waits for the server's reply. A failed query gives 0, which Open turns down like every depth
// other than 24 and 32.
uint8_t WindowDepth(xcb_connection_t* connection, xcb_window_t window)
{
    xcb_generic_error_t* error = nullptr;
    xcb_get_geometry_reply_t* reply = xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), &error);
    const uint8_t depth = reply ? reply->depth : 0;
    std::free(reply);
    std::free(error);
    return depth;
}

// Memory that the server makes and hands over as a file (MIT-SHM 1.2).
bool ShareServerMemory(XShmTransfer::Segment& segment, size_t bytes)
{
    xcb_connection_t* connection = segment.connection;
    xcb_generic_error_t* error = nullptr;   // taken here, not reported as the window system's error
    xcb_shm_query_version_reply_t* version =
        xcb_shm_query_version_reply(connection, xcb_shm_query_version(connection), &error);
    const bool hasFiles = version && (version->major_version > 1 || version->minor_version >= 2);
    std::free(version);
    std::free(error);
    if (!hasFiles)
        return false;
    // The id reaches the Segment only on success. After a failure the fields are as before, and
    // Open can go on to ShareOurMemory with the same Segment.
    const xcb_shm_seg_t seg = xcb_generate_id(connection);
    xcb_shm_create_segment_reply_t* reply =
        xcb_shm_create_segment_reply(connection, xcb_shm_create_segment(connection, seg, uint32_t(bytes), 0), &error);
    std::free(error);
    if (!reply)
        return false;
    int* files = xcb_shm_create_segment_reply_fds(connection, reply);
    void* memory = reply->nfd == 1 ? mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, files[0], 0) : MAP_FAILED;
    // A mapping outlives its descriptor, so the received descriptors are closed whether or not
    // mmap worked.
    for (int i = 0; i < reply->nfd; ++i)
        close(files[i]);
    std::free(reply);
    if (memory == MAP_FAILED) {
        // The server has created the segment by now and must be told to drop it; the destructor
        // would not know this id.
        xcb_shm_detach(connection, seg);
        return false;
    }
    segment.segment = seg;
    segment.memory = static_cast<uint8_t*>(memory);
    segment.mappedBytes = bytes;
    return true;
}

// System V memory of ours that the server attaches.
bool ShareOurMemory(XShmTransfer::Segment& segment, size_t bytes)
{
    const int id = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    if (id == -1)
        return false;
    void* memory = shmat(id, nullptr, 0);
    // Linux still lets the server attach by id after this mark, as our own attachment keeps the
    // memory alive. Marked this early, the memory cannot outlast the process on any of the returns
    // below.
    shmctl(id, IPC_RMID, nullptr);   // gone once both sides have let go
    if (memory == reinterpret_cast<void*>(-1))
        return false;
    // Stored before the server is asked, so that the destructor detaches the memory if the server
    // refuses.
    segment.memory = static_cast<uint8_t*>(memory);
    xcb_connection_t* connection = segment.connection;
    const xcb_shm_seg_t seg = xcb_generate_id(connection);
    // The check waits for the server's answer, so a refusal is known here and does not arrive
    // later as an error event.
    if (xcb_generic_error_t* error = xcb_request_check(connection, xcb_shm_attach_checked(connection, seg, uint32_t(id), 0))) {
        std::free(error);
        return false;
    }
    segment.segment = seg;
    return true;
}

}  // namespace

std::unique_ptr<XShmTransfer> XShmTransfer::Open(QWindow& window, QSize size)
{
    xcb_connection_t* connection = X11Connection();
    if (!connection || !window.handle() || size.isEmpty() || qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM"))
        return nullptr;
    const xcb_query_extension_reply_t* shm = xcb_get_extension_data(connection, &xcb_shm_id);
    if (!shm || !shm->present)
        return nullptr;
    auto segment = std::make_unique<Segment>();
    segment->connection = connection;
    segment->window = xcb_window_t(window.winId());
    segment->depth = WindowDepth(connection, segment->window);
    if ((segment->depth != 24 && segment->depth != 32) || !TakesOur32BitPixels(connection, segment->depth))
        return nullptr;

    // Four bytes per pixel and no padding between rows: 800 x 600 gives 1,920,000 bytes, and the
    // segment holds two such buffers, 3,840,000 bytes.
    segment->bufferBytes = size_t(size.width()) * size_t(size.height()) * 4;
    if (!ShareServerMemory(*segment, 2 * segment->bufferBytes) && !ShareOurMemory(*segment, 2 * segment->bufferBytes))
        return nullptr;   // a server on another machine cannot see our memory
    segment->gc = xcb_generate_id(connection);
    const uint32_t noExposures = 0;
    xcb_create_gc(connection, segment->gc, segment->window, XCB_GC_GRAPHICS_EXPOSURES, &noExposures);
    return std::unique_ptr<XShmTransfer>(new XShmTransfer(std::move(segment), size));
}

XShmTransfer::XShmTransfer(std::unique_ptr<Segment> segment, QSize size) : segment_(std::move(segment)), size_(size) {}

XShmTransfer::~XShmTransfer() = default;

void XShmTransfer::Send(const QImage& picture, const QRegion& area, QPoint offset)
{
    // For a 100 x 50 picture a buffer has 20,000 bytes, so the offsets run 0, 20,000, 0. The turn
    // passes on even if no rectangle is sent.
    const size_t bufferOffset = size_t(nextBuffer_) * segment_->bufferBytes;
    nextBuffer_ = 1 - nextBuffer_;
    uint8_t* buffer = segment_->memory + bufferOffset;
    const size_t stride = size_t(size_.width()) * 4;
    const QRect bounds(QPoint(0, 0), size_);
    for (const QRect& rect : area) {
        const QRect sent = rect.intersected(bounds);
        if (sent.isEmpty())
            continue;
        const size_t rowBytes = size_t(sent.width()) * 4;
        // Pixels keep their picture position in the buffer, because the request names a rectangle
        // within a full-size image. At a width of 100, pixel (10, 2) goes to byte 2 * 400 + 40 =
        // 840. Reading by scan line lets the picture have a row length of its own.
        for (int y = sent.top(); y <= sent.bottom(); ++y)
            std::memcpy(buffer + size_t(y) * stride + size_t(sent.x()) * 4, picture.constScanLine(y) + size_t(sent.x()) * 4,
                        rowBytes);
        xcb_shm_put_image(segment_->connection, segment_->window, segment_->gc, uint16_t(size_.width()),
                          uint16_t(size_.height()), uint16_t(sent.x()), uint16_t(sent.y()), uint16_t(sent.width()),
                          uint16_t(sent.height()), int16_t(sent.x() + offset.x()), int16_t(sent.y() + offset.y()),
                          segment_->depth, XCB_IMAGE_FORMAT_Z_PIXMAP, 0, segment_->segment, uint32_t(bufferOffset));
    }
    // The requests may wait in the connection's output buffer until this call.
    xcb_flush(segment_->connection);
}

}  // namespace tk
