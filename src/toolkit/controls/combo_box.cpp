/*
 * Wraps a pick-only Qt combo box so that a change of the current index, by the user or by code,
 * raises onClick. Filling and emptying the list happen with signals blocked, so handlers don't run
 * while a list is being built.
 */
#include "toolkit/controls/combo_box.h"

#include <QSignalBlocker>

#include "toolkit/drawing/vb_color.h"
#include "toolkit/forms/callback.h"

namespace tk {

ComboBox::ComboBox(const Container& parent) : QComboBox(parent.widget), Control(this)
{
    // Set before Place, which calls ColorsChanged and so already paints with these two.
    foreColor_ = 0x80000008;  // window text
    backColor_ = 0x80000005;  // window background
    setEditable(false);
    resize(121, 20);
    connect(this, &QComboBox::currentIndexChanged, this, [this] { Raise(onClick); });
    Place(parent);
}

void ComboBox::AddItem(const QString& text)
{
    const int selected = currentIndex();
    // Qt selects the first entry added to an empty list; the blocker hides both that jump and its
    // undoing below.
    const QSignalBlocker quiet(this);
    addItem(text);
    setCurrentIndex(selected);
}

void ComboBox::Clear()
{
    const QSignalBlocker quiet(this);
    clear();
}

int ComboBox::ListCount() const
{
    return count();
}

QString ComboBox::List(int index) const
{
    return itemText(index);
}

int ComboBox::ListIndex() const
{
    return currentIndex();
}

void ComboBox::SetListIndex(int index)
{
    // With 3 entries, 3 and -5 both end as -1, no selection.
    setCurrentIndex(index >= 0 && index < count() ? index : -1);
}

QString ComboBox::Text() const
{
    return currentIndex() < 0 ? QString() : currentText();
}

void ComboBox::ColorsChanged()
{
    Control::ColorsChanged();
    // A style sheet's colours replace the palette's, so the text colours go there too.
    const QString back = ToQColor(backColor_).name();
    const QString fore = ToQColor(foreColor_).name();
    // The base call leaves the disabled text colours alone, so this is still the palette's grey.
    const QString greyed = palette().color(QPalette::Disabled, QPalette::ButtonText).name();
    setStyleSheet(QStringLiteral("QComboBox { background-color: %1; color: %2; border: 1px solid #808080;"
                                 " padding: 1px 18px 1px 3px; }"
                                 " QComboBox:disabled { color: %3; }"
                                 " QComboBox QAbstractItemView { background-color: %1; color: %2; }")
                      .arg(back, fore, greyed));
}

}  // namespace tk
