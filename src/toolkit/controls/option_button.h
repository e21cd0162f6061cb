#pragma once
// An option button; the option buttons of one container form one group.

#include <functional>

#include <QRadioButton>

#include "toolkit/controls/control.h"

namespace tk {

class OptionButton : public QRadioButton, public Control {
    Q_OBJECT
public:
    explicit OptionButton(const Container& parent, const QString& caption = {});
    bool Value() const;
    void SetValue(bool selected);  // selecting raises onClick of this button (when it was not selected)

    std::function<void()> onClick;

protected:
    bool event(QEvent* event) override;  // when this button becomes selected, by the user or by code
};

}  // namespace tk
