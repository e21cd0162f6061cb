#include "toolkit/forms/key_router.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QThread>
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

bool KeyRouter::IsOnItsWay(const QEvent* event, QWidget* widget)
{
    const auto* key = static_cast<const QKeyEvent*>(event);
    for (Delivery& delivery : deliveries_) {
        if (delivery.event == event && delivery.timestamp == key->timestamp() && delivery.key == key->key() &&
            delivery.receiver && delivery.receiver->parentWidget() == widget) {
            delivery.receiver = widget;
            return true;
        }
    }
    // A new press at this level: every press that began at this level or deeper has gone its way.
    const int level = QThread::currentThread()->loopLevel();
    std::erase_if(deliveries_, [level](const Delivery& delivery) { return delivery.loopLevel >= level; });
    deliveries_.push_back({event, key->timestamp(), key->key(), level, widget});
    return false;
}

bool KeyRouter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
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
