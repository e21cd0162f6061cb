#pragma once
// The access key of a check box or option button ("&X" in its caption) focuses it and clicks it at
// once, as a click with the mouse does (Qt's own handling clicks it later, after an animation).

class QAbstractButton;
class QEvent;

namespace tk {

// Handles the button's mnemonic shortcut event; false for every other event.
bool ClickOnMnemonic(QAbstractButton& button, QEvent* event);

}  // namespace tk
