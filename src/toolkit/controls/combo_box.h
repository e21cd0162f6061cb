#pragma once
// A drop-down list the user can only pick from.

#include <functional>

#include <QComboBox>

#include "toolkit/controls/control.h"

namespace tk {

class ComboBox : public QComboBox, public Control {
    Q_OBJECT
public:
    explicit ComboBox(const Container& parent);
    void AddItem(const QString& text);  // keeps the selection (none stays none)
    void Clear();                       // no selection afterwards; raises nothing
    int ListCount() const;
    QString List(int index) const;      // "" outside the list
    int ListIndex() const;              // -1: nothing selected
    void SetListIndex(int index);       // raises onClick when it changes
    QString Text() const;               // the selected entry, "" when none

    std::function<void()> onClick;      // every change of the selection, by the user or by code

protected:
    // The back colour shows as it is, enabled or not, on the box and its drop-down list: styles
    // such as Fusion shade a pick-only box's palette colour as a button's.
    void ColorsChanged() override;
};

}  // namespace tk
