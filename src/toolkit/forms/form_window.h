#pragma once
// The top-level Qt window of a loaded form: the menu bar above a fixed-size client area. It hands
// the close box, moves and window-state changes to its form. A window without a title bar draws its own
// dialog frame around the client area.

#include <QWidget>

namespace tk {

class Form;

class FormWindow : public QWidget {
    Q_OBJECT
public:
    explicit FormWindow(Form& form);
    Form* OwningForm() const { return form_; }
    void Detach() { form_ = nullptr; }  // the form no longer listens (it is unloaded)
    void SetDrawnFrame(bool on) { drawnFrame_ = on; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    Form* form_ = nullptr;
    bool drawnFrame_ = false;
};

}  // namespace tk
