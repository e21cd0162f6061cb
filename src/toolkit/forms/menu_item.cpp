#include "toolkit/forms/menu_item.h"

#include <QAction>

#include "toolkit/forms/callback.h"

namespace tk {

MenuItem::MenuItem(QAction* action, QObject* parent) : QObject(parent), action_(action)
{
    connect(action_, &QAction::triggered, this, [this] { Raise(onClick); });
}

void MenuItem::SetEnabled(bool enabled)
{
    action_->setEnabled(enabled);
}

void MenuItem::SetChecked(bool checked)
{
    action_->setCheckable(true);
    action_->setChecked(checked);
}

}  // namespace tk
