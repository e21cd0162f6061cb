#pragma once
// Qt keys as the virtual-key codes and shift states of the original platform.

#include <Qt>

namespace tk {

// The virtual-key code of a Qt key, 0 for a key without one.
int VirtualKeyOf(int qtKey);

// 1 Shift, 2 Ctrl, 4 Alt, added together.
int ShiftStateOf(Qt::KeyboardModifiers modifiers);

}  // namespace tk
