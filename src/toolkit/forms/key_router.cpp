#include "toolkit/forms/key_router.h"

#include <algorithm>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

#include "toolkit/forms/form.h"
#include "toolkit/forms/form_window.h"
#include "toolkit/forms/key_codes.h"

namespace tk {

void KeyRouter::Install()
{
    static KeyRouter* router = [] {
        auto* created = new KeyRouter;
        created->setParent(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(created);
        return created;
    }();
    (void)router;
}

namespace {

// More presses than this are never on their way at once; older entries are presses that a control
// took, long gone.
constexpr size_t kMostDeliveries = 32;

}  // namespace

void KeyRouter::Forget(const QEvent* event)
{
    std::erase_if(deliveries_, [event](const Delivery& delivery) { return delivery.event == event || !delivery.receiver; });
}

bool KeyRouter::IsOnItsWay(const QEvent* event, QWidget* widget)
{
    const auto* key = static_cast<const QKeyEvent*>(event);
    const auto found = std::find_if(deliveries_.begin(), deliveries_.end(),
                                    [event](const Delivery& delivery) { return delivery.event == event; });
    if (found != deliveries_.end() && found->timestamp == key->timestamp() && found->key == key->key() &&
        found->receiver && found->receiver->parentWidget() == widget) {
        found->receiver = widget;
        if (widget->isWindow())
            deliveries_.erase(found);  // it goes no further
        return true;
    }
    // A new press; an earlier one with the same address is over.
    Forget(event);
    if (!widget->isWindow()) {
        if (deliveries_.size() >= kMostDeliveries)
            deliveries_.erase(deliveries_.begin());
        deliveries_.push_back({event, key->timestamp(), key->key(), widget});
    }
    return false;
}

bool KeyRouter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    if (!watched->isWidgetType()) {
        Forget(event);  // a press from the window system, on its way to a window's widgets
        return false;
    }
    auto* widget = static_cast<QWidget*>(watched);
    if (IsOnItsWay(event, widget))
        return false;  // the same press going on to a parent: its form has had it

    auto* window = qobject_cast<FormWindow*>(widget->window());
    if (!window || !window->OwningForm())
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    return window->OwningForm()->OnKeyPress(VirtualKeyOf(key->key()), ShiftStateOf(key->modifiers()), key->key(),
                                            key->modifiers());
}

}  // namespace tk
