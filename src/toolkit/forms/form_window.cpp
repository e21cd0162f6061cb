#include "toolkit/forms/form_window.h"

#include <QCloseEvent>
#include <QPainter>
#include <qdrawutil.h>

#include "toolkit/forms/form.h"

namespace tk {

FormWindow::FormWindow(Form& form) : form_(&form) {}

void FormWindow::closeEvent(QCloseEvent* event)
{
    // The form decides: its Unload destroys this window later, or Form_Unload cancels.
    event->ignore();
    if (form_)
        form_->OnWindowClosing();
}

void FormWindow::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    if (form_)
        form_->OnWindowMoved();
}

void FormWindow::paintEvent(QPaintEvent* /*event*/)
{
    if (!drawnFrame_)
        return;
    // A raised two-pixel bevel outside a ring of button face: the classic fixed dialog frame.
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Button));
    qDrawWinPanel(&painter, rect(), palette(), false);
}

void FormWindow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange || !form_)
        return;
    if (!event->spontaneous()) {
        form_->OnQtWindowState(windowState());
        return;
    }
    // The window system also echoes the states that the form asked for; look once its queue is
    // through, so that only the state it ends in counts.
    QMetaObject::invokeMethod(
        this, [this] {
            if (form_)
                form_->OnQtWindowState(windowState());
        },
        Qt::QueuedConnection);
}

}  // namespace tk
