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

    std::function<void()> onClick;
};

}  // namespace tk
