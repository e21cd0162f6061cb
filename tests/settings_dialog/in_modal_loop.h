#pragma once
// Runs a step of a test from inside the modal loop of a window that is about to be shown, so that it
// acts as a user would: after the showing has finished, not while the toolkit still waits for the
// window to appear.

#include <functional>

#include <QThread>
#include <QTimer>

namespace dialog_test {

inline void InModalLoop(std::function<void()> step, int outerLevel = QThread::currentThread()->loopLevel())
{
    QTimer::singleShot(0, [step = std::move(step), outerLevel]() mutable {
        if (QThread::currentThread()->loopLevel() > outerLevel)
            step();
        else
            InModalLoop(std::move(step), outerLevel);
    });
}

}  // namespace dialog_test
