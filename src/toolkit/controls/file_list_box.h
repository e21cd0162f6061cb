#pragma once
// A list of the ordinary files (neither hidden nor system) of a folder that match a pattern such
// as "*.mid;*.rmi" (case-insensitive), sorted by name; never shown by this program.

#include <QStringList>
#include <QWidget>

#include "toolkit/controls/control.h"

namespace tk {

class FileListBox : public QWidget, public Control {
    Q_OBJECT
public:
    explicit FileListBox(const Container& parent);
    void SetPattern(const QString& pattern);  // lists the folder again
    void SetPath(const QString& folder);      // lists the folder again
    int ListCount() const;
    QString List(int index) const;            // "" outside the list

private:
    void Refresh();

    QString pattern_ = QStringLiteral("*.*");
    QString folder_;
    QStringList names_;
};

}  // namespace tk
