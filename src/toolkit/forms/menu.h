#pragma once
// A menu of the menu bar: items with "&X" access keys and optional shortcuts (working while the
// window is active, also from a text box), and separators.

#include <QKeySequence>
#include <QObject>
#include <QString>

class QMenu;

namespace tk {

class MenuItem;

class Menu : public QObject {
    Q_OBJECT
public:
    explicit Menu(QMenu* menu, QObject* parent = nullptr);
    MenuItem* AddItem(const QString& caption, const QKeySequence& shortcut = {});
    void AddSeparator();

private:
    QMenu* menu_ = nullptr;
};

}  // namespace tk
