#pragma once
// One application-wide event filter that hands each key press inside a form's window to that form
// once (key preview, access keys, default and cancel buttons) before the focused control gets it.

#include <vector>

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
    // Key presses on their way from a control up to its parents, to hand each to its form once.
    // Its form's handler may take any number of other presses before a press goes on (a modal
    // window's loop, pending events let through): each press is known by its own event, whose
    // address no other event can have while it is on its way.
    struct Delivery {
        const QEvent* event = nullptr;
        quint64 timestamp = 0;
        int key = 0;
        QPointer<QWidget> receiver;  // the last widget that got it
    };
    bool IsOnItsWay(const QEvent* event, QWidget* widget);
    void Forget(const QEvent* event);

    std::vector<Delivery> deliveries_;
};

}  // namespace tk
