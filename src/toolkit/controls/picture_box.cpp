/*
 * Shows a drawing surface as a widget: content is drawn into the surface's image, and paintEvent
 * copies the exposed region from there. The surface has to follow the widget's size, which
 * resizeEvent takes care of.
 */
#include "toolkit/controls/picture_box.h"

#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>

#include "toolkit/drawing/vb_color.h"

namespace tk {

PictureBox::PictureBox(const Container& parent, int widthPixels, int heightPixels)
    : QWidget(parent.widget), Control(this), surface_(*this, widthPixels, heightPixels)
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    surface_.SetAutoRedraw(true);
    resize(widthPixels, heightPixels);
    Place(parent);
}

void PictureBox::SetPicture(const QImage& picture)
{
    {
        // The inner block ends the painter before Refresh, so that drawing on the image is
        // finished by then.
        QPainter painter(surface_.hDC());
        // Clears what was there before; otherwise a smaller or partly transparent picture would
        // leave the old one visible around or through it.
        painter.fillRect(surface_.hDC()->rect(), ToQColor(surface_.BackColor()));
        painter.drawImage(0, 0, picture);
    }
    surface_.Refresh();
}

DrawingSurface& PictureBox::Surface()
{
    return surface_;
}

HDC PictureBox::hDC()
{
    return surface_.hDC();
}

void PictureBox::paintEvent(QPaintEvent* event)
{
    surface_.PaintOn(*this, event->region());
}

void PictureBox::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    surface_.Resize(event->size().width(), event->size().height());
}

}  // namespace tk
