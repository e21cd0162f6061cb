/*
 * Answers a button's shortcut event by moving the focus and clicking at once.
 */
#include "toolkit/forms/mnemonic_click.h"

#include <QAbstractButton>
#include <QShortcutEvent>

namespace tk {

bool ClickOnMnemonic(QAbstractButton& button, QEvent* event)
{
    if (event->type() != QEvent::Shortcut)
        return false;
    const auto* shortcut = static_cast<QShortcutEvent*>(event);
    button.setFocus(Qt::ShortcutFocusReason);
    // When several widgets share the key, only the focus moves.
    if (!shortcut->isAmbiguous())
        button.click();
    return true;
}

}  // namespace tk
