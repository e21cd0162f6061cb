/*
 * Wraps Qt's line edit in a caret model of start and length, where the start is the caret position
 * when nothing is selected. To select a range, set the start first and then the length, because
 * setting the start drops the selection. Text changes and focus changes are passed on to the
 * callbacks after Qt has dealt with them.
 */
#include "toolkit/controls/text_box.h"

#include <algorithm>

#include <QFocusEvent>
#include <QStyle>

#include "toolkit/forms/callback.h"

namespace tk {

TextBox::TextBox(const Container& parent) : QLineEdit(parent.widget), Control(this)
{
    foreColor_ = 0x80000008;  // window text
    backColor_ = 0x80000005;  // window background
    resize(81, 19);
    connect(this, &QLineEdit::textChanged, this, [this] { Raise(onChange); });
    Place(parent);
}

QString TextBox::Text() const
{
    return text();
}

void TextBox::SetText(const QString& text)
{
    // Setting equal text again would still move the caret to the end and drop the selection, so it
    // is skipped.
    if (text != this->text())
        setText(text);
}

int TextBox::SelStart() const
{
    return hasSelectedText() ? selectionStart() : cursorPosition();
}

int TextBox::SelLength() const
{
    return int(selectedText().size());
}

void TextBox::SetSelStart(int start)
{
    setCursorPosition(std::clamp(start, 0, int(text().size())));
}

void TextBox::SetSelLength(int length)
{
    const int start = SelStart();
    // The length is cut to what follows the start: in a text of 10 characters with the start at 7,
    // asking for 5 selects 3.
    setSelection(start, std::clamp(length, 0, int(text().size()) - start));
}

void TextBox::SetLocked(bool readOnly)
{
    setReadOnly(readOnly);
}

void TextBox::SetBorder(bool on)
{
    setFrame(on);
}

void TextBox::FitLetterSpacingTo(const QStringList& samples)
{
    // Inside its frame a line edit keeps a margin of 2 pixels on each side and 1 pixel for the cursor.
    const int frame = hasFrame() ? style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this) : 0;
    // For a box 81 pixels wide with a frame of 1, this leaves 81 - 2 - 4 - 1 = 74 pixels.
    const double room = width() - 2 * frame - 2 * 2 - 1;
    const auto widest = std::max_element(samples.begin(), samples.end(), [this](const QString& a, const QString& b) {
        return NaturalWidth(a) < NaturalWidth(b);
    });
    // One spacing serves the whole box, so fitting the widest sample settles it for the narrower
    // ones. An empty list yields end() and must not be dereferenced.
    if (widest != samples.end() && NaturalWidth(*widest) > room)
        SpanLetters(*widest, room);
}

void TextBox::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    Raise(onGotFocus);
}

void TextBox::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // Opening a popup, such as the box's own context menu, takes the focus just for a while and
    // does not count as leaving the box.
    if (event->reason() != Qt::PopupFocusReason)
        Raise(onLostFocus);
}

}  // namespace tk
