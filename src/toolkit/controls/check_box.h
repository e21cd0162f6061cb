#pragma once
// A check box; "&X" in its caption is its access key.

#include <functional>

#include <QCheckBox>

#include "toolkit/controls/control.h"

namespace tk {

class CheckBox : public QCheckBox, public Control {
    Q_OBJECT
public:
    explicit CheckBox(const Container& parent, const QString& caption = {});
    int Value() const;          // 0 unchecked, 1 checked
    void SetValue(int value);   // raises onClick when it changes (any value but 0 checks)

    std::function<void()> onClick;

protected:
    bool event(QEvent* event) override;  // every change of the value, by the user or by code
};

}  // namespace tk
