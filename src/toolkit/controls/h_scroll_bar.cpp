#include "toolkit/controls/h_scroll_bar.h"

#include "toolkit/forms/callback.h"

namespace tk {

HScrollBar::HScrollBar(const Container& parent, int min, int max, int value)
    : QScrollBar(Qt::Horizontal, parent.widget), Control(this)
{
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

}  // namespace tk
