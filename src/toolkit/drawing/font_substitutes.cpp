/*
 * Turns a font name and a point size into a QFont. Make and ActualFamily both call Install first,
 * so the substitutions are in place whichever of them a caller uses first.
 */
#include "toolkit/drawing/font_substitutes.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QScreen>

#include "toolkit/runtime/run_time.h"

namespace tk {

void FontSubstitutes::Install()
{
    static const bool installed = [] {
        QFont::insertSubstitution(QStringLiteral("ＭＳ ゴシック"), QStringLiteral("IPAGothic"));
        QFont::insertSubstitution(QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic"));
        QFont::insertSubstitution(QStringLiteral("ＭＳ Ｐ明朝"), QStringLiteral("IPAPMincho"));
        return true;
    }();
    (void)installed;
}

bool FontSubstitutes::IsInstalled(const QString& family)
{
    return QFontDatabase::families().contains(family, Qt::CaseSensitive);
}

QString FontSubstitutes::ActualFamily(const QString& name)
{
    Install();
    if (IsInstalled(name))
        return name;
    // QFontInfo names the family that Qt matched, which can differ from the one asked for.
    return QFontInfo(QFont(name)).family();
}

QFont FontSubstitutes::Make(const QString& name, double points, bool bold)
{
    Install();
    QFont font(name);
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInchY() : 96.0;
    // At 15 twips per pixel, 9 points are 9 * 20 / 15 = 12 pixels. Qt multiplies by dpi / 72
    // again, so 12 pixels are set as 9 points at 96 dpi and as 7.2 at 120.
    const double pixels = points * 20.0 / Screen::TwipsPerPixelY();
    font.setPointSizeF(pixels * 72.0 / dpi);
    font.setBold(bold);
    return font;
}

}  // namespace tk
