#pragma once
// The run time's message box: its lines stand as written, none wrapped, and it stands centred on the
// screen, over its owner window.

#include <QMessageBox>

namespace tk {

class MessageBox : public QMessageBox {
public:
    // An OK box with the icon, modal, above its owner (may be null).
    MessageBox(Icon icon, const QString& title, const QString& text, QWidget* owner);

protected:
    void showEvent(QShowEvent* event) override;

};

}  // namespace tk
