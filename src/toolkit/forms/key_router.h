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
    // Key presses on their way from a control up to its parents, to hand each to its form once. A
    // press may still be on its way while a modal window's loop, started by its handler, takes the
    // next ones: one entry per event-loop level.
    struct Delivery {
        const QEvent* event = nullptr;
        quint64 timestamp = 0;
        int key = 0;
        int loopLevel = 0;
        QPointer<QWidget> receiver;  // the last widget that got it
    };
    bool IsOnItsWay(const QEvent* event, QWidget* widget);

    std::vector<Delivery> deliveries_;
};

}  // namespace tk
