#include "shared/bgm_control.h"

#include "shared/modselka.h"
#include "toolkit/sound/mci_send_string.h"

namespace modSelka {
namespace {

// The command for a verb (already lower-cased), or a null string when it sends nothing.
QString 命令文(const QString& 動作)
{
    if (動作 == u"open")
        return g曲パス.isEmpty() ? QString() : QStringLiteral("Open \"") + g曲パス + QStringLiteral("\" alias Midi");
    if (動作 == u"play")
        return QStringLiteral("Play Midi");
    if (動作 == u"stop")
        return QStringLiteral("Stop Midi");
    if (動作 == u"prev")
        return QStringLiteral("Seek Midi to Start");
    if (動作 == u"close")
        return QStringLiteral("Close Midi");
    return QString();
}

}  // namespace

void BGM制御(const QString& 動作)
{
    const QString 命令 = 命令文(動作.toLower());
    if (命令.isNull())
        return;
    tk::mciSendStringW(命令, nullptr, 0, 0);
}

}  // namespace modSelka
