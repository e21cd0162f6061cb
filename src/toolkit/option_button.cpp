#include "toolkit/option_button.h"

#include "toolkit/callback.h"

namespace tk {

OptionButton::OptionButton(const Container& parent, const QString& caption) : QRadioButton(caption, parent.widget)
{
    resize(81, 17);
    connect(this, &QAbstractButton::toggled, this, [this](bool selected) {
        if (selected)
            Raise(onClick);
    });
    Place(parent);
}

bool OptionButton::Value() const
{
    return isChecked();
}

void OptionButton::SetValue(bool selected)
{
    if (selected || !isChecked()) {
        setChecked(selected);
        return;
    }
    // Qt keeps one button of a group selected; code may leave the whole group unselected.
    setAutoExclusive(false);
    setChecked(false);
    setAutoExclusive(true);
}

}  // namespace tk
