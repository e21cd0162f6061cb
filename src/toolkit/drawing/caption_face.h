#pragma once
// A plain face for a picture button: its caption centred on the system's button-face colour.

#include <QImage>
#include <QString>

namespace tk {

// The caption in the font of this name and size in points (as Control::SetFont).
QImage CaptionFace(int widthPixels, int heightPixels, const QString& caption, const QString& fontName,
                   double points);

}  // namespace tk
