#include "toolkit/forms/client_area.h"

#include <QPaintEvent>

#include "toolkit/drawing/drawing_surface.h"

namespace tk {

ClientArea::ClientArea(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ClientArea::paintEvent(QPaintEvent* event)
{
    if (surface_)
        surface_->PaintOn(*this, event->region());
}

}  // namespace tk
