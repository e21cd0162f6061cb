/*
 * Renders a caption centred on the button colour into a new opaque image; colour and font are
 * fixed at the call, so later changes need a new face.
 */
#include "toolkit/drawing/caption_face.h"

#include <QPainter>

#include "toolkit/drawing/font_substitutes.h"
#include "toolkit/drawing/vb_color.h"

namespace tk {

QImage CaptionFace(int widthPixels, int heightPixels, const QString& caption, const QString& fontName,
                   double points)
{
    QImage face(widthPixels, heightPixels, QImage::Format_RGB32);
    face.fill(ToQColor(vbButtonFace));
    QPainter painter(&face);
    painter.setFont(FontSubstitutes::Make(fontName, points, false));
    painter.drawText(face.rect(), Qt::AlignCenter, caption);
    return face;
}

}  // namespace tk
