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

}  // namespace

void WaitUntilOnScreen(const QWidget& widget)
{
    const QWidget* window = widget.window();
    const QPointer<QWindow> handle = window->windowHandle();
    if (!handle || !window->isVisible() || window->isMinimized() || handle->isExposed())
        return;
    QElapsedTimer waited;
    waited.start();
    while (handle && !handle->isExposed() && waited.elapsed() < kExposeWaitMs) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::X11ExcludeTimers);
        if (handle && !handle->isExposed())
            QThread::msleep(1);
    }
}

}  // namespace tk
