/*
 * Filters the application's events and offers a key press to the form that owns the window. True
 * from the form swallows the press; false lets it reach the widget. Qt passes an unaccepted press
 * on to the parent widget, so the last event and its receiver are remembered to keep the form from
 * getting it twice.
 */
#include "toolkit/key_router.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

#include "toolkit/form.h"
#include "toolkit/form_window.h"
#include "toolkit/key_codes.h"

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

bool KeyRouter::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::ShortcutOverride:
    case QEvent::KeyRelease:
        // Forgets the last press, as a later event may reuse its address.
        current_ = nullptr;
        return false;
    case QEvent::KeyPress:
        break;
    default:
        return false;
    }
    // The native window gets the press before its widgets do.
    if (!watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (event == current_ && currentReceiver_ && currentReceiver_->parentWidget() == widget) {
        currentReceiver_ = widget;  // the same press going on to the parent: already handled
        return false;
    }
    current_ = event;
    currentReceiver_ = widget;

    auto* window = qobject_cast<FormWindow*>(widget->window());
    if (!window || !window->OwningForm())
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    return window->OwningForm()->OnKeyPress(VirtualKeyOf(key->key()), ShiftStateOf(key->modifiers()), key->key(),
                                            key->modifiers());
}

}  // namespace tk
