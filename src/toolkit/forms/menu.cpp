/*
 * Fills a Qt menu with separators and actions, pairing each action with an item that relays its
 * clicks.
 */
#include "toolkit/forms/menu.h"

#include <QAction>
#include <QMenu>

#include "toolkit/forms/menu_item.h"

namespace tk {

Menu::Menu(QMenu* menu, QObject* parent) : QObject(parent), menu_(menu) {}

MenuItem* Menu::AddItem(const QString& caption, const QKeySequence& shortcut)
{
    QAction* action = menu_->addAction(caption);
    if (!shortcut.isEmpty())
        action->setShortcut(shortcut);
    // The item is a child of this menu and is deleted with it.
    return new MenuItem(action, this);
}

void Menu::AddSeparator()
{
    menu_->addSeparator();
}

}  // namespace tk
