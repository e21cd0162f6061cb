#include "button_face.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>

#include <cmath>

ButtonFace::ButtonFace(const QFont& font, QColor top, QColor bottom)
    : m_font(font)
    , m_top(top)
    , m_bottom(bottom)
{
}

QImage ButtonFace::render(QSize size, const QString& caption, Look look) const
{
    QImage face(size, QImage::Format_RGB32);
    {
        QPainter painter(&face);
        QLinearGradient gradient(0, 0, 0, size.height());
        gradient.setColorAt(0, m_top);
        gradient.setColorAt(1, m_bottom);
        painter.fillRect(face.rect(), gradient);
    }
    if (look == Look::Enabled) {
        drawCaption(face, caption, {0, 0}, Qt::black);
    } else {
        // Etched like a disabled push button: a white copy one pixel down-right, grey on top.
        drawCaption(face, caption, {1, 1}, Qt::white);
        drawCaption(face, caption, {0, 0}, QColor(0x80, 0x80, 0x80));
    }
    return face;
}

void ButtonFace::drawCaption(QImage& face, const QString& caption, QPointF offset, QColor colour) const
{
    const qsizetype mark = caption.indexOf('&');
    QString text = caption;
    if (mark >= 0)
        text.remove(mark, 1);

    const QFontMetricsF metrics(m_font);
    const qreal width = metrics.horizontalAdvance(text);
    const qreal left = std::round((face.width() - width) / 2) + offset.x();
    // Centre the ink of the caption (brackets included), not the font's line box.
    const QRectF ink = metrics.tightBoundingRect(text);
    const qreal baseline = std::round((face.height() - ink.height()) / 2 - ink.top()) + offset.y();

    QPainter painter(&face);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setFont(m_font);
    painter.setPen(colour);
    // Inked twice: small anti-aliased strokes come out as dark as the caption of a push button.
    painter.drawText(QPointF(left, baseline), text);
    painter.drawText(QPointF(left, baseline), text);

    if (mark >= 0 && mark < text.size()) {
        const qreal start = left + metrics.horizontalAdvance(text.left(mark));
        const qreal end = left + metrics.horizontalAdvance(text.left(mark + 1));
        const int y = int(baseline + std::max<qreal>(1, std::round(metrics.underlinePos())));
        painter.fillRect(QRectF(std::round(start), y, std::round(end) - std::round(start), 1), colour);
    }
}
