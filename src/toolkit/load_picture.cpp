/*
 * Decodes the image at a path; an unreadable one gives a null QImage.
 */
#include "toolkit/load_picture.h"

namespace tk {

QImage LoadPicture(const QString& resourcePath)
{
    return QImage(resourcePath);
}

}  // namespace tk
