#pragma once
// A picture from the built-in resources by its path (":/pictures/..."); a null image when missing.

#include <QImage>
#include <QString>

namespace tk {

QImage LoadPicture(const QString& resourcePath);

}  // namespace tk
