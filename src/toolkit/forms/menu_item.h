#pragma once
// An item of a menu: its caption ("&X" access key), optional shortcut and click handler.

#include <functional>

#include <QObject>

class QAction;

namespace tk {

class MenuItem : public QObject {
    Q_OBJECT
public:
    explicit MenuItem(QAction* action, QObject* parent = nullptr);
    QAction* Action() const { return action_; }
    void SetEnabled(bool enabled);
    void SetChecked(bool checked);

    std::function<void()> onClick;

private:
    QAction* action_ = nullptr;
};

}  // namespace tk
