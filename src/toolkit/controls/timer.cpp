/*
 * Runs a Qt timer from two stored settings, the interval and the enabled flag. Either setter
 * passes through Apply, so they may be called in any order.
 */
#include "toolkit/controls/timer.h"

#include "toolkit/forms/callback.h"
#include <QWidget>

#include "toolkit/forms/form.h"

namespace tk {

Timer::Timer(Form& form, int intervalMs) : QObject(form.Window()), interval_(intervalMs)
{
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, [this] { Raise(onTimer); });
}

void Timer::SetInterval(int milliseconds)
{
    interval_ = milliseconds;
    Apply();
}

int Timer::Interval() const
{
    return interval_;
}

void Timer::SetEnabled(bool enabled)
{
    enabled_ = enabled;
    Apply();
}

bool Timer::Enabled() const
{
    return enabled_;
}

void Timer::Apply()
{
    // QTimer treats 0 as firing on each pass of the event loop, so 0 has to stop it here. The flag
    // stays set, and a later positive interval starts the ticking.
    if (enabled_ && interval_ > 0)
        timer_.start(interval_);  // restarts the count, as a new interval or switching on does
    else
        timer_.stop();
}

}  // namespace tk
