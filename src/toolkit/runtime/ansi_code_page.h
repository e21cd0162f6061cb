#pragma once
// The system's ANSI code page: Windows-31J (CP932), so that files and command strings are
// interchangeable with Japanese Windows systems. A character the code page cannot express becomes
// the code page's replacement character.

#include <QByteArray>
#include <QString>

namespace tk {

QByteArray ToAnsi(QStringView text);
QString FromAnsi(QByteArrayView bytes);

}  // namespace tk
