/*
 * Draws a push button around a picture and forwards Qt's clicked signal through Press to onClick,
 * so user clicks and calls from code end in the same place. Each paint builds the look from the
 * current state: background, face, bevel, then the focus mark.
 */
#include "toolkit/controls/picture_button.h"

#include <QEvent>
#include <QPainter>
#include <qdrawutil.h>

#include "toolkit/forms/callback.h"

namespace tk {
namespace {

constexpr int kBevel = 2;
constexpr int kFocusInset = 4;

}  // namespace

PictureButton::PictureButton(const Container& parent, const QImage& face, const QImage& disabledFace)
    : QAbstractButton(parent.widget), Control(this), face_(face), disabledFace_(disabledFace)
{
    setFocusPolicy(Qt::StrongFocus);
    resize(81, 33);
    connect(this, &QAbstractButton::clicked, this, [this] { Press(); });
    Place(parent);
}

void PictureButton::SetFace(const QImage& face)
{
    face_ = face;
    update();
}

void PictureButton::Press()
{
    Raise(onClick);
}

bool PictureButton::event(QEvent* event)
{
    // The base class goes first because the attribute set below must come after the style's
    // polish, which would otherwise undo it.
    const bool handled = QAbstractButton::event(event);
    // paintEvent covers every pixel; the style's polish, which runs first, takes that for granted
    // of no button.
    if (event->type() == QEvent::Polish)
        setAttribute(Qt::WA_OpaquePaintEvent);
    return handled;
}

void PictureButton::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    const bool sunken = isDown();
    painter.fillRect(rect(), palette().color(QPalette::Button));
    // Without a disabled face, a disabled button goes on showing its normal one.
    const QImage& face = (!isEnabled() && !disabledFace_.isNull()) ? disabledFace_ : face_;
    if (!face.isNull()) {
        const QRect inside = rect().adjusted(kBevel, kBevel, -kBevel, -kBevel);
        painter.save();
        // A face larger than the button is cut off here instead of running over the bevel.
        painter.setClipRect(inside);
        const int shift = sunken ? 1 : 0;
        // On a button 81 pixels wide a face of 32 starts at (81 - 32) / 2 = 24, and at 25 while
        // pressed; the shift of 1 pixel right and down makes it move with the button.
        painter.drawImage((width() - face.width()) / 2 + shift, (height() - face.height()) / 2 + shift, face);
        painter.restore();
    }
    qDrawWinButton(&painter, rect(), palette(), sunken);
    if (hasFocus()) {
        painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        // A 1-pixel pen draws one pixel beyond the rectangle's width and height, so the extra -1
        // keeps the inset equal: at width 81 the mark covers x = 4 to 76, with 4 pixels left on
        // either side.
        painter.drawRect(rect().adjusted(kFocusInset, kFocusInset, -kFocusInset - 1, -kFocusInset - 1));
    }
}

}  // namespace tk
