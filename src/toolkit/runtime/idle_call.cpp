/*
 * Runs a stored call from the event dispatcher's signals when a flag is set. Request hooks the
 * signals once and sets the flag, so requests made before the next run merge into one. The
 * destructor unhooks them, since the lambdas hold a bare this.
 */
#include "toolkit/runtime/idle_call.h"

#include <QAbstractEventDispatcher>
#include <QObject>

namespace tk {

IdleCall::IdleCall(std::function<void()> call) : call_(std::move(call)) {}

IdleCall::~IdleCall()
{
    QObject::disconnect(beforeWait_);
    QObject::disconnect(awake_);
}

void IdleCall::Request()
{
    if (!hooked_) {
        // Hooked at the first request: the dispatcher exists once the application does.
        QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
        if (!dispatcher) {
            call_();
            return;
        }
        beforeWait_ = QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, [this] { RunIfRequested(); });
        awake_ = QObject::connect(dispatcher, &QAbstractEventDispatcher::awake, [this] { RunIfRequested(); });
        hooked_ = true;
    }
    requested_ = true;
}

void IdleCall::RunIfRequested()
{
    if (!requested_)
        return;
    // Cleared before the call, so that a Request made inside it stands for the next pass.
    requested_ = false;
    call_();
}

}  // namespace tk
