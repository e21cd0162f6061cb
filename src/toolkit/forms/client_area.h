#pragma once
// The client area of a form: shows the form's drawing and holds its controls. It owns the drawing
// surface, so that a drawing call still under way when the form unloads (one waiting for the window
// to reach the screen) finds its surface alive until the widgets go.

#include <memory>

#include <QWidget>

namespace tk {

class DrawingSurface;

class ClientArea : public QWidget {
    Q_OBJECT
public:
    ClientArea(QWidget* parent, QSize pixels);
    ~ClientArea() override;
    DrawingSurface& Surface() { return *surface_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::unique_ptr<DrawingSurface> surface_;
};

}  // namespace tk
