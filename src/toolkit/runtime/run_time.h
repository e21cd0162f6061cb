#pragma once
// Run-time services of the window toolkit: events, waits, the end of the process, the message box,
// the screen and the program folder.

#include <cstdint>
#include <functional>

#include <QString>

namespace tk {

// Runs the pending events once.
void DoEvents();

// Blocks the UI thread for the given milliseconds (nothing else runs on it meanwhile).
void Sleep(uint32_t milliseconds);

// Ends the process at once with exit code 0: no window gets a further event.
[[noreturn]] void End();

// Message box with an OK button; style 48 (vbExclamation) shows the exclamation icon. Modal; the
// title is the application's title (App::Title). Returns when the user closes it.
inline constexpr int vbExclamation = 48;
void MsgBox(const QString& prompt, int style = vbExclamation);

// The screen: twips per pixel (1440 / logical dpi, rounded half-even) and its size in twips.
namespace Screen {
int TwipsPerPixelX();
int TwipsPerPixelY();
double Width();
double Height();
}  // namespace Screen

// The program folder: the folder of the executable, without a trailing separator.
namespace App {
QString Path();
// The application's title, as the program sets it at start (empty until then).
QString Title();
void SetTitle(const QString& title);
}  // namespace App

// Window state that the launcher asked for the first window (normal unless a test sets it).
enum class WindowState { Normal = 0, Minimized = 1, Maximized = 2 };

namespace testing {
// Seams for tests; each setter with an empty function restores the real behaviour.
void SetSleepHandler(std::function<void(uint32_t)> handler);
void SetMsgBoxHandler(std::function<void(const QString& prompt, int style)> handler);
void SetScreen(int twipsPerPixel, int widthPixels, int heightPixels);
void ClearScreen();
void SetAppPath(const QString& folder);
void SetStartWindowState(WindowState state);
}  // namespace testing

}  // namespace tk
