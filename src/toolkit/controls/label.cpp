/*
 * Draws a caption and reports mouse events in the container's scale unit. TextFlags turns the
 * settings into Qt flags for both measuring and drawing, so an auto-sized label gets the size its
 * text is drawn with. Setters that can change the text's extent call FitToText, which does nothing
 * unless auto-sizing is on.
 */
#include "toolkit/controls/label.h"

#include <QMouseEvent>
#include <QPainter>
#include <qdrawutil.h>

#include "toolkit/forms/callback.h"
#include "toolkit/forms/key_codes.h"
#include "toolkit/drawing/vb_color.h"

namespace tk {
namespace {

constexpr int kBorderWidth = 2;

// The codes are separate bits, unlike a running number, so middle is 4; buttons other than right
// and middle count as left.
int MouseButtonCode(Qt::MouseButton button)
{
    switch (button) {
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 1;
    }
}

}  // namespace

Label::Label(const Container& parent, const QString& caption) : QWidget(parent.widget), Control(this), caption_(caption)
{
    setFocusPolicy(Qt::NoFocus);
    resize(81, 17);
    Place(parent);
}

QString Label::Caption() const
{
    return caption_;
}

void Label::SetCaption(const QString& caption)
{
    caption_ = caption;
    FitToText();
    update();
}

void Label::SetAutoSize(bool on)
{
    autoSize_ = on;
    FitToText();
}

void Label::SetAlignment(Alignment alignment)
{
    alignment_ = alignment;
    update();
}

void Label::SetTransparent(bool on)
{
    transparent_ = on;
    update();
}

void Label::SetUseMnemonic(bool on)
{
    useMnemonic_ = on;
    FitToText();
    update();
}

void Label::SetBorder(bool fixedSingle)
{
    border_ = fixedSingle;
    FitToText();
    update();
}

QChar Label::AccessKey() const
{
    if (!useMnemonic_)
        return {};
    // Stops one short of the end, so a lone "&" at the end marks nothing. A doubled "&&" stands
    // for a literal ampersand and is skipped as a pair: "A&&B&C" gives C, not the second "&".
    for (qsizetype i = 0; i + 1 < caption_.size(); ++i) {
        if (caption_[i] != u'&')
            continue;
        if (caption_[i + 1] == u'&') {
            ++i;
            continue;
        }
        return caption_[i + 1];
    }
    return {};
}

void Label::FitCaptionToWidth(double width)
{
    // The width arrives in scale units and SpanLetters works in pixels, hence the factor.
    SpanLetters(caption_, width * pixelsPerUnit_);
}

int Label::TextFlags() const
{
    int flags = Qt::AlignTop;
    switch (alignment_) {
    case Alignment::Left: flags |= Qt::AlignLeft; break;
    case Alignment::Right: flags |= Qt::AlignRight; break;
    case Alignment::Center: flags |= Qt::AlignHCenter; break;
    }
    if (useMnemonic_)
        flags |= Qt::TextShowMnemonic;
    // An auto-sized label must not wrap, since its width comes from the text; a fixed one breaks
    // lines at its own width.
    if (!autoSize_)
        flags |= Qt::TextWordWrap;
    return flags;
}

void Label::FitToText()
{
    if (!autoSize_)
        return;
    const int frame = border_ ? 2 * kBorderWidth : 0;
    // An empty caption is measured as one space so that the label keeps the height of a line
    // instead of collapsing.
    const QSize text = fontMetrics().size(TextFlags(), caption_.isEmpty() ? QStringLiteral(" ") : caption_);
    resize(text.width() + frame, text.height() + frame);
}

void Label::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // A new font changes the text's extent without passing through a setter, so the size is fitted
    // here.
    if (event->type() == QEvent::FontChange)
        FitToText();
}

void Label::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    if (!transparent_)
        painter.fillRect(rect(), ToQColor(backColor_));
    QRect area = rect();
    if (border_) {
        qDrawWinPanel(&painter, area, palette(), true);
        area.adjust(kBorderWidth, kBorderWidth, -kBorderWidth, -kBorderWidth);
    }
    painter.setPen(isEnabled() ? ToQColor(foreColor_) : palette().color(QPalette::Disabled, QPalette::WindowText));
    painter.drawText(area, TextFlags(), caption_);
}

// The base handler is left out on purpose of delivery: it would ignore the event and pass it to
// the parent, and the matching release would then not come to this label.
void Label::mousePressEvent(QMouseEvent* event)
{
    const QPointF at = event->position();
    Raise(onMouseDown, MouseButtonCode(event->button()), ShiftStateOf(event->modifiers()), at.x() / pixelsPerUnit_,
          at.y() / pixelsPerUnit_);
}

void Label::mouseReleaseEvent(QMouseEvent* event)
{
    // Qt sends the release to the widget that was pressed even when the pointer has left it;
    // dragging off the label before letting go therefore cancels the click.
    if (rect().contains(event->position().toPoint()))
        Raise(onClick);
}

}  // namespace tk
