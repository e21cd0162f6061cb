#pragma once
// A button without caption text: its face picture is drawn centred; a second face while disabled.
// Space clicks it while it has the focus; Enter and Esc reach it through its form (focused,
// default or cancel button).

#include <functional>

#include <QAbstractButton>
#include <QImage>

#include "toolkit/controls/control.h"

namespace tk {

class PictureButton : public QAbstractButton, public Control {
    Q_OBJECT
public:
    explicit PictureButton(const Container& parent, const QImage& face = {}, const QImage& disabledFace = {});
    void SetFace(const QImage& face);
    void Press();  // runs onClick as a click would

    std::function<void()> onClick;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QImage face_;
    QImage disabledFace_;
};

}  // namespace tk
