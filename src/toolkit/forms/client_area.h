#pragma once
// The client area of a form: shows the form's drawing and holds its controls.

#include <QWidget>

namespace tk {

class DrawingSurface;

class ClientArea : public QWidget {
    Q_OBJECT
public:
    explicit ClientArea(QWidget* parent);
    void SetSurface(const DrawingSurface* surface) { surface_ = surface; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const DrawingSurface* surface_ = nullptr;
};

}  // namespace tk
