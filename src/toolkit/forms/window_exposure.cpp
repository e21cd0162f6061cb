/*
 * Holds the caller in a polling loop that runs Qt events until a window is exposed or, on request,
 * also active. The wait gives up after about half a second, and the caller gets no result.
 */
#include "toolkit/forms/window_exposure.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPointer>
#include <QThread>
#include <QWidget>
#include <QWindow>

namespace tk {
namespace {

constexpr int kExposeWaitMs = 500;

void WaitFor(const QWidget& widget, bool untilActive)
{
    // Events run in the loop may destroy either object; its pointer then turns null and ends the
    // wait.
    const QPointer<const QWidget> window = widget.window();
    const QPointer<QWindow> handle = window->windowHandle();
    const auto shown = [&] {
        return !window || !handle || (handle->isExposed() && (!untilActive || window->isActiveWindow()));
    };
    // A hidden or minimized window could use up the whole wait for nothing.
    if (!handle || !window->isVisible() || window->isMinimized() || shown())
        return;
    QElapsedTimer waited;
    waited.start();
    while (!shown() && waited.elapsed() < kExposeWaitMs) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::X11ExcludeTimers);
        if (!shown())
            QThread::msleep(1);
    }
}

}  // namespace

void WaitUntilOnScreen(const QWidget& widget)
{
    WaitFor(widget, false);
}

void WaitUntilActive(const QWidget& widget)
{
    WaitFor(widget, true);
}

}  // namespace tk
