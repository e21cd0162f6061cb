#pragma once
// A borderless frame, or a captioned frame with a border. Children are placed in twips.

#include <QFrame>
#include <QString>

#include "toolkit/controls/control.h"

namespace tk {

class Frame : public QFrame, public Control {
    Q_OBJECT
public:
    explicit Frame(const Container& parent, const QString& caption = {}, bool border = false);
    void SetCaption(const QString& caption);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString caption_;
    bool border_ = false;
};

}  // namespace tk
