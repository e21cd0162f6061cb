#pragma once
// One application-wide event filter that hands each key press inside a form's window to that form
// once (key preview, access keys, default and cancel buttons) before the focused control gets it.

#include <QObject>
#include <QPointer>

class QWidget;

namespace tk {

class KeyRouter : public QObject {
    Q_OBJECT
public:
    static void Install();  // once; later calls do nothing

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The key press being propagated from a control to its parents (seen once only).
    const QEvent* current_ = nullptr;
    QPointer<QWidget> currentReceiver_;
};

}  // namespace tk
