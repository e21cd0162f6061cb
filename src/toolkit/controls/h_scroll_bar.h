#pragma once
// A horizontal scroll bar; the arrows and the track step by 1. Left, Up and PageUp step back,
// Right, Down and PageDown forward, as the arrows point; with the focus, a focus mark frames the
// thumb.

#include <functional>

#include <QScrollBar>

#include "toolkit/controls/control.h"

namespace tk {

class HScrollBar : public QScrollBar, public Control {
    Q_OBJECT
public:
    explicit HScrollBar(const Container& parent, int min = 0, int max = 32767, int value = 0);
    int Value() const;
    void SetValue(int value);  // raises onChange inside the call when it changes (also nested)

    std::function<void()> onChange;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace tk
