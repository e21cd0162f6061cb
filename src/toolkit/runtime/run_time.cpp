/*
 * Provides events, waits, the message box, screen measures and the program's path and title. One
 * static record of overrides stands before the real services: sleeping, message boxes, screen
 * measures and the path look there first and fall back when nothing is set. The same record holds
 * the start window state, which is handed out once. No lock guards this state, so it belongs to
 * one thread.
 */
#include "toolkit/runtime/run_time.h"

#include <cstdio>
#include <optional>

#include <unistd.h>

#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QThread>

#include "toolkit/forms/start_window_state.h"
#include "toolkit/runtime/message_box.h"
#include "toolkit/runtime/vb_math.h"

namespace tk {
namespace {

// One scale serves both axes; its default of 15 is 1440 twips an inch at 96 dpi.
struct ScreenOverride {
    int twipsPerPixel = 15;
    int widthPixels = 0;
    int heightPixels = 0;
};

struct RunTimeSeams {
    std::function<void(uint32_t)> sleep;
    std::function<void(const QString&, int)> msgBox;
    std::optional<ScreenOverride> screen;
    QString appPath;
    WindowState startState = WindowState::Normal;
    bool startStateTaken = false;
};

// A function-local static exists from its first use, whatever the order in which other static
// objects are set up.
RunTimeSeams& Seams()
{
    static RunTimeSeams seams;
    return seams;
}

QString& ApplicationTitle()
{
    static QString title;
    return title;
}

QMessageBox::Icon IconOfStyle(int style)
{
    // The mask keeps only the icon bits, so other style bits do not disturb the choice: 49 & 0x70
    // is 48, a warning.
    switch (style & 0x70) {
    case 16: return QMessageBox::Critical;
    case 32: return QMessageBox::Question;
    case 48: return QMessageBox::Warning;
    case 64: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

// The box's owner: the active window while it shows (an unloaded one is hidden, to be deleted
// later); before the window manager has activated any, as at start-up, the one window on the screen.
QWidget* MessageBoxOwner()
{
    if (QWidget* active = QApplication::activeWindow())
        return active->isVisible() ? active : nullptr;
    QWidget* shown = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible() || window->windowType() == Qt::ToolTip || window->windowType() == Qt::Popup)
            continue;
        // A second candidate makes the choice ambiguous, and the box then gets no owner rather
        // than a guessed one.
        if (shown)
            return nullptr;
        shown = window;
    }
    return shown;
}

QSize ScreenPixels()
{
    if (const auto& screen = Seams().screen)
        return {screen->widthPixels, screen->heightPixels};
    if (const QScreen* primary = QGuiApplication::primaryScreen())
        return primary->geometry().size();
    // Without any screen, a fixed size keeps Width and Height above zero.
    return {1024, 768};
}

}  // namespace

void DoEvents()
{
    // Event handlers run inside this call, so a caller must expect its own state to have changed
    // when it returns.
    QCoreApplication::processEvents();
}

void Sleep(uint32_t milliseconds)
{
    if (Seams().sleep)
        Seams().sleep(milliseconds);
    else
        QThread::msleep(milliseconds);
}

void End()
{
    // _exit skips destructors, exit handlers and the flushing of stdio, so buffered output has to
    // be written out first.
    std::fflush(stdout);
    std::fflush(stderr);
    _exit(0);
}

void MsgBox(const QString& prompt, int style)
{
    if (Seams().msgBox) {
        Seams().msgBox(prompt, style);
        return;
    }
    // On the heap, since an owner deleted meanwhile takes the box with it.
    const QPointer<QMessageBox> box = new MessageBox(IconOfStyle(style), App::Title(), prompt, MessageBoxOwner());
    box->setWindowModality(Qt::ApplicationModal);
    // exec runs an event loop of its own, in which the owner may be deleted and the box with it.
    // The QPointer is then null, and deleting null does nothing.
    box->exec();
    delete box.data();
}

namespace Screen {

namespace {

// 1440 twips an inch over the primary screen's logical dots per inch along one axis.
int TwipsPerPixelAlong(qreal (QScreen::*logicalDpi)() const)
{
    if (const auto& screen = Seams().screen)
        return screen->twipsPerPixel;
    const QScreen* primary = QGuiApplication::primaryScreen();
    const double dpi = primary ? (primary->*logicalDpi)() : 96.0;
    // 96 dpi gives 15 and 144 dpi gives 10; at 192 dpi the exact 7.5 goes to the even neighbour,
    // 8.
    return RoundHalfEven(1440.0 / dpi);
}

}  // namespace

int TwipsPerPixelX()
{
    return TwipsPerPixelAlong(&QScreen::logicalDotsPerInchX);
}

int TwipsPerPixelY()
{
    return TwipsPerPixelAlong(&QScreen::logicalDotsPerInchY);
}

double Width()
{
    // Uses the rounded scale, so that dividing by TwipsPerPixelX gives whole pixels again: 1920
    // pixels at 15 twips are 28800.
    return double(ScreenPixels().width()) * TwipsPerPixelX();
}

double Height()
{
    return double(ScreenPixels().height()) * TwipsPerPixelY();
}

}  // namespace Screen

namespace App {

QString Path()
{
    // An empty override counts as none, and the folder of the executable is used.
    if (!Seams().appPath.isEmpty())
        return Seams().appPath;
    return QCoreApplication::applicationDirPath();
}

QString Title()
{
    return ApplicationTitle();
}

void SetTitle(const QString& title)
{
    ApplicationTitle() = title;
}

}  // namespace App

WindowState TakeStartWindowState()
{
    RunTimeSeams& seams = Seams();
    // The first caller gets the launcher's state; later ones get Normal, so that only one window
    // opens minimized or maximized.
    if (seams.startStateTaken)
        return WindowState::Normal;
    seams.startStateTaken = true;
    return seams.startState;
}

namespace testing {

void SetSleepHandler(std::function<void(uint32_t)> handler)
{
    Seams().sleep = std::move(handler);
}

void SetMsgBoxHandler(std::function<void(const QString& prompt, int style)> handler)
{
    Seams().msgBox = std::move(handler);
}

void SetScreen(int twipsPerPixel, int widthPixels, int heightPixels)
{
    // The override holds until ClearScreen; the scale and both sizes are replaced together, so
    // none of them mixes with the real screen's.
    Seams().screen = ScreenOverride{twipsPerPixel, widthPixels, heightPixels};
}

void ClearScreen()
{
    Seams().screen.reset();
}

void SetAppPath(const QString& folder)
{
    Seams().appPath = folder;
}

void SetStartWindowState(WindowState state)
{
    Seams().startState = state;
    // Arms the state again, even if an earlier one was already taken.
    Seams().startStateTaken = false;
}

}  // namespace testing
}  // namespace tk
