#include "toolkit/runtime/message_box.h"

#include <QRegularExpression>
#include <QScreen>
#include <QShowEvent>
#include <QWindow>

namespace tk {
namespace {

// Rich text that keeps every line whole: QMessageBox wraps a long plain line.
QString LinesAsWritten(const QString& text)
{
    QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    for (QString& line : lines)
        line = line.toHtmlEscaped();
    return QStringLiteral("<p style=\"white-space:pre\">") + lines.join(QStringLiteral("<br>")) + QStringLiteral("</p>");
}

}  // namespace

MessageBox::MessageBox(Icon icon, const QString& title, const QString& text, QWidget* owner)
    : QMessageBox(icon, title, LinesAsWritten(text), QMessageBox::Ok, owner)
{
    setTextFormat(Qt::RichText);
}

void MessageBox::showEvent(QShowEvent* event)
{
    QMessageBox::showEvent(event);   // takes its final size
    if (event->spontaneous())
        return;
    // An explicit place: left to itself, the window manager puts the box in a corner. The screen's
    // middle, where the program's windows stand: at start-up Qt may not know yet where its owner is.
    const QRect area = screen()->availableGeometry();
    const QPoint place = area.center() - QPoint(width() / 2, height() / 2);
    if (QWindow* handle = windowHandle())
        handle->setFramePosition(place);  // a position of its own, which the window manager keeps
    else
        move(place);
}

}  // namespace tk
