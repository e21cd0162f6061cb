#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QSize>
#include <QString>

// A picture-button face: a vertical gradient over the whole face and a centred caption.
// An ampersand in the caption marks the access letter, which is drawn underlined.
class ButtonFace {
public:
    enum class Look { Enabled, Disabled };

    ButtonFace(const QFont& font, QColor top, QColor bottom);

    QImage render(QSize size, const QString& caption, Look look = Look::Enabled) const;

private:
    void drawCaption(QImage& face, const QString& caption, QPointF offset, QColor colour) const;

    QFont m_font;
    QColor m_top;
    QColor m_bottom;
};
