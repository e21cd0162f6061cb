#pragma once
// The window state that the launcher asked for, handed once to the first window shown modeless.

#include "toolkit/runtime/run_time.h"

namespace tk {

// The requested state the first time it is asked for (until a test sets it again), then Normal.
WindowState TakeStartWindowState();

}  // namespace tk
