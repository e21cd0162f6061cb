/*
 * Maps a two-state Qt check box to the values 0 and 1, with the toggled signal raising onClick for
 * user and code alike.
 */
#include "toolkit/controls/check_box.h"

#include "toolkit/forms/callback.h"
#include "toolkit/forms/mnemonic_click.h"

namespace tk {

CheckBox::CheckBox(const Container& parent, const QString& caption) : QCheckBox(caption, parent.widget), Control(this)
{
    resize(81, 17);
    connect(this, &QAbstractButton::toggled, this, [this] { Raise(onClick); });
    Place(parent);
}

int CheckBox::Value() const
{
    return isChecked() ? 1 : 0;
}

void CheckBox::SetValue(int value)
{
    setChecked(value != 0);
}

bool CheckBox::event(QEvent* event)
{
    // What ClickOnMnemonic takes never reaches QCheckBox.
    return ClickOnMnemonic(*this, event) || QCheckBox::event(event);
}

}  // namespace tk
