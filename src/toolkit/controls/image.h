#pragma once
// A picture, stretched to the control, or shown at its own size (the control then takes the
// picture's size). Transparent parts of the picture show what lies below.

#include <QImage>
#include <QWidget>

#include "toolkit/controls/control.h"

namespace tk {

class Image : public QWidget, public Control {
    Q_OBJECT
public:
    explicit Image(const Container& parent, bool stretch = true);
    void SetPicture(const QImage& picture);  // repaints at once when visible
    const QImage& Picture() const;
    void SetBorder(bool fixedSingle);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void FitToPicture();

    QImage picture_;
    bool stretch_ = true;
    bool border_ = false;
};

}  // namespace tk
