/*
 * Decodes the picture anew at each call; nothing is kept here.
 */
#include "toolkit/drawing/load_picture.h"

namespace tk {

QImage LoadPicture(const QString& resourcePath)
{
    return QImage(resourcePath);
}

}  // namespace tk
