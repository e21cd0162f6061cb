#pragma once
// A call run when the event loop next looks for events, once per request: before it waits, and at
// each pass that does not wait (DoEvents). Requesting and running allocate nothing.

#include <functional>

#include <QMetaObject>

namespace tk {

class IdleCall {
public:
    explicit IdleCall(std::function<void()> call);
    ~IdleCall();
    IdleCall(const IdleCall&) = delete;
    IdleCall& operator=(const IdleCall&) = delete;

    // Without an event loop on this thread the call runs at once.
    void Request();
    void Cancel() { requested_ = false; }

private:
    void RunIfRequested();

    std::function<void()> call_;
    bool requested_ = false;
    bool hooked_ = false;
    QMetaObject::Connection beforeWait_;
    QMetaObject::Connection awake_;
};

}  // namespace tk
