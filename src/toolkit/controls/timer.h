#pragma once
// A timer of a form: ticks on the UI thread between events while enabled and its interval is above
// 0; off when created; destroyed with the form's controls at Unload.

#include <functional>

#include <QObject>
#include <QTimer>

namespace tk {

class Form;

class Timer : public QObject {
    Q_OBJECT
public:
    explicit Timer(Form& form, int intervalMs = 0);
    void SetInterval(int milliseconds);
    int Interval() const;
    void SetEnabled(bool enabled);
    bool Enabled() const;

    std::function<void()> onTimer;

private:
    void Apply();

    QTimer timer_;
    int interval_ = 0;
    bool enabled_ = false;
};

}  // namespace tk
