#pragma once
// A picture box with its own persistent drawing; its device context holds its picture. The scale
// unit is the pixel.

#include <QImage>
#include <QWidget>

#include "toolkit/controls/control.h"
#include "toolkit/drawing/drawing_surface.h"

namespace tk {

class PictureBox : public QWidget, public Control {
    Q_OBJECT
public:
    PictureBox(const Container& parent, int widthPixels, int heightPixels);
    void SetPicture(const QImage& picture);  // drawn into the persistent image at 0, 0
    DrawingSurface& Surface();
    HDC hDC();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    DrawingSurface surface_;
};

}  // namespace tk
