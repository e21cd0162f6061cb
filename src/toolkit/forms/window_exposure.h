#pragma once
// A shown window reaches the screen only once the window system exposes it. Drawing that is meant
// to be seen at once waits for that first, so that the window's first frame on the screen is the
// drawing, not an empty window.

class QWidget;

namespace tk {

// Waits until the top-level window of `widget` is exposed, if it is shown and not minimized. Runs
// the window system's events meanwhile, but no input and no timer.
void WaitUntilOnScreen(const QWidget& widget);
// The same, and until the window manager has made the window the active one: a reparenting window
// manager maps its frame (and so puts the window on the screen) only after Qt sees it exposed.
void WaitUntilActive(const QWidget& widget);

}  // namespace tk
