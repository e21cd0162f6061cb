/*
 * Converts text to and from the code page's bytes with a fresh codec per call, so no state carries
 * over.
 */
#include "toolkit/runtime/ansi_code_page.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace tk {
namespace {
constexpr const char* kCodePage = "Windows-31J";
}

QByteArray ToAnsi(QStringView text)
{
    QStringEncoder encoder(kCodePage);
    return encoder(text);
}

QString FromAnsi(QByteArrayView bytes)
{
    QStringDecoder decoder(kCodePage);
    return decoder(bytes);
}

}  // namespace tk
