#pragma once
// The system's ANSI code page: Windows-31J (CP932), so that the settings file is interchangeable
// with Japanese Windows systems. A character the code page cannot express becomes the code page's
// replacement character. Paths and commands go to Qt and FluidSynth as Unicode instead.

#include <QByteArray>
#include <QString>

namespace tk {

QByteArray ToAnsi(QStringView text);
QString FromAnsi(QByteArrayView bytes);

}  // namespace tk
