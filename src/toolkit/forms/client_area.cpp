/*
 * Passes the region of each paint event to a drawing surface created at the widget's own fixed
 * size.
 */
#include "toolkit/forms/client_area.h"

#include <QPaintEvent>

#include "toolkit/drawing/drawing_surface.h"

namespace tk {

ClientArea::ClientArea(QWidget* parent, QSize pixels)
    : QWidget(parent), surface_(std::make_unique<DrawingSurface>(*this, pixels.width(), pixels.height()))
{
    // Qt then skips clearing the background, so painting must cover the region.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFixedSize(pixels);
}

ClientArea::~ClientArea() = default;

void ClientArea::paintEvent(QPaintEvent* event)
{
    surface_->PaintOn(*this, event->region());
}

}  // namespace tk
