/*
 * Relays a menu action's trigger to the item's click handler.
 */
#include "toolkit/forms/menu_item.h"

#include <QAction>

#include "toolkit/forms/callback.h"

namespace tk {

MenuItem::MenuItem(QAction* action, QObject* parent) : QObject(parent)
{
    // onClick is read at each trigger, so it can be assigned after construction.
    connect(action, &QAction::triggered, this, [this] { Raise(onClick); });
}

}  // namespace tk
