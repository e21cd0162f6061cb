#pragma once
// A one-line text box.

#include <functional>

#include <QLineEdit>
#include <QStringList>

#include "toolkit/controls/control.h"

namespace tk {

class TextBox : public QLineEdit, public Control {
    Q_OBJECT
public:
    explicit TextBox(const Container& parent);
    QString Text() const;
    void SetText(const QString& text);  // raises onChange when it differs
    int SelStart() const;
    int SelLength() const;
    void SetSelStart(int start);        // also drops the selection
    void SetSelLength(int length);      // selects from SelStart
    void SetLocked(bool readOnly);      // selectable and copyable, not editable
    void SetBorder(bool on);
    // Narrows the letter spacing just enough that each of the samples shows whole inside the box;
    // a box wide enough for all of them keeps its font.
    void FitLetterSpacingTo(const QStringList& samples);

    std::function<void()> onChange;     // every change of the text, by the user or by code
    std::function<void()> onGotFocus;
    std::function<void()> onLostFocus;

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};

}  // namespace tk
