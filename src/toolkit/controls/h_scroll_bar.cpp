/*
 * Adapts Qt's horizontal scroll bar: keys are turned into slider actions, so they take the same
 * route as the mouse, and each resulting change of value reaches onChange through valueChanged.
 * Painting leaves the bar to the style and adds the focus mark on top.
 */
#include "toolkit/controls/h_scroll_bar.h"

#include <QKeyEvent>
#include <QStyleOptionFocusRect>
#include <QStyleOptionSlider>
#include <QStylePainter>

#include "toolkit/forms/callback.h"

namespace tk {

HScrollBar::HScrollBar(const Container& parent, int min, int max, int value)
    : QScrollBar(Qt::Horizontal, parent.widget), Control(this)
{
    // The range has to come first because setValue clamps to it: under Qt's initial range of 0 to
    // 99 a start value of 200 would be cut to 99.
    setRange(min, max);
    setValue(value);
    setSingleStep(1);
    setPageStep(1);
    setFocusPolicy(Qt::StrongFocus);
    resize(81, 17);
    connect(this, &QAbstractSlider::valueChanged, this, [this] { Raise(onChange); });
    Place(parent);
}

int HScrollBar::Value() const
{
    return value();
}

void HScrollBar::SetValue(int value)
{
    setValue(value);
}

void HScrollBar::keyPressEvent(QKeyEvent* event)
{
    // QScrollBar inverts the keys of a horizontal bar: Left would step forward.
    SliderAction action = SliderNoAction;
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up: action = SliderSingleStepSub; break;
    case Qt::Key_Right:
    case Qt::Key_Down: action = SliderSingleStepAdd; break;
    case Qt::Key_PageUp: action = SliderPageStepSub; break;
    case Qt::Key_PageDown: action = SliderPageStepAdd; break;
    // Keys without a mapping, such as Home and End, keep Qt's own handling.
    default: QScrollBar::keyPressEvent(event); return;
    }
    // triggerAction keeps the value inside the range, so a step back at the minimum changes
    // nothing and raises no onChange.
    triggerAction(action);
    event->accept();
}

void HScrollBar::paintEvent(QPaintEvent* event)
{
    QScrollBar::paintEvent(event);
    if (!hasFocus())
        return;
    QStyleOptionSlider bar;
    initStyleOption(&bar);
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    focus.state |= QStyle::State_KeyboardFocusChange;  // also when code gave it the focus, as buttons do
    // The style is asked for the thumb's place at each paint because it moves with the value; the
    // mark sits 1 pixel inside its edges.
    focus.rect = style()->subControlRect(QStyle::CC_ScrollBar, &bar, QStyle::SC_ScrollBarSlider, this).adjusted(1, 1, -1, -1);
    focus.backgroundColor = palette().color(QPalette::Button);
    QStylePainter painter(this);
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
}

}  // namespace tk
