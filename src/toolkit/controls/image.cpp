/*
 * Shows a picture with an optional sunken border. Without stretching, the picture dictates the
 * control's size, so changing either the picture or the border goes through FitToPicture before
 * painting.
 */
#include "toolkit/controls/image.h"

#include <QPainter>
#include <qdrawutil.h>

namespace tk {
namespace {

constexpr int kBorderWidth = 2;

}  // namespace

Image::Image(const Container& parent, bool stretch) : QWidget(parent.widget), Control(this), stretch_(stretch)
{
    setFocusPolicy(Qt::NoFocus);
    resize(65, 65);
    Place(parent);
}

void Image::SetPicture(const QImage& picture)
{
    picture_ = picture;
    FitToPicture();
    // repaint draws before the call returns, even if the caller keeps the event loop busy; a
    // hidden control is painted when it is shown.
    if (isVisible())
        repaint();
}

const QImage& Image::Picture() const
{
    return picture_;
}

void Image::SetBorder(bool fixedSingle)
{
    border_ = fixedSingle;
    FitToPicture();
    update();
}

void Image::FitToPicture()
{
    // A stretched control keeps the size it was given, and so does one whose picture is null.
    if (stretch_ || picture_.isNull())
        return;
    // The border takes 2 pixels on both sides: a 32 x 32 picture makes the control 36 x 36.
    const int frame = border_ ? 2 * kBorderWidth : 0;
    resize(picture_.width() + frame, picture_.height() + frame);
}

void Image::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    QRect area = rect();
    if (border_) {
        qDrawWinPanel(&painter, area, palette(), true);
        area.adjust(kBorderWidth, kBorderWidth, -kBorderWidth, -kBorderWidth);
    }
    if (picture_.isNull())
        return;
    if (stretch_) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(area, picture_);
    } else {
        painter.drawImage(area.topLeft(), picture_);
    }
}

}  // namespace tk
