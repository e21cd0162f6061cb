/*
 * Paints a flat background and, if asked for, an etched border whose top line runs through the
 * middle of the caption. Nothing is cached: each paint measures the caption with the current font,
 * so changing the text needs no more than a repaint.
 */
#include "toolkit/controls/frame.h"

#include <QPainter>
#include <qdrawutil.h>

#include "toolkit/drawing/vb_color.h"

namespace tk {
namespace {

constexpr int kCaptionIndent = 8;

}  // namespace

Frame::Frame(const Container& parent, const QString& caption, bool border)
    : QFrame(parent.widget), Control(this), caption_(caption), border_(border)
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);   // paintEvent fills every pixel
    resize(121, 81);
    Place(parent);
}

void Frame::SetCaption(const QString& caption)
{
    caption_ = caption;
    update();
}

void Frame::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.fillRect(rect(), ToQColor(backColor_));
    if (!border_)
        return;
    const QFontMetrics metrics = fontMetrics();
    const int lineY = metrics.height() / 2;
    // With a font 16 pixels high the top line lies at y = 8, level with the middle of the caption.
    qDrawShadeRect(&painter, QRect(0, lineY, width(), height() - lineY), palette(), true, 1, 0);
    if (caption_.isEmpty())
        return;
    const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic;
    const QSize text = metrics.size(flags, caption_);
    const QRect box(kCaptionIndent, 0, text.width() + 4, text.height());
    // Painted after the border to cut a gap into its top line. For text 40 pixels wide the gap
    // runs from x = 8 to 51 and the text starts at 10, which leaves 2 pixels free on both sides.
    painter.fillRect(box, ToQColor(backColor_));
    painter.setPen(isEnabled() ? ToQColor(foreColor_) : palette().color(QPalette::Disabled, QPalette::WindowText));
    painter.drawText(box.adjusted(2, 0, 0, 0), flags, caption_);
}

}  // namespace tk
