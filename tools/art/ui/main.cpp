// Renders the program's button faces, sign-name kanji, ranking plates, arrows and design samples.
// Usage: ui_art <pictures folder> [--sheet <png>]   (the sheet is an enlarged overview for review)

#include "art_fonts.h"
#include "contact_sheet.h"
#include "picture_set.h"

#include <QDir>
#include <QGuiApplication>
#include <QStringList>

#include <cstdio>

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: ui_art <pictures folder> [--sheet <png>]\n");
        return 2;
    }
    const QDir pictures(args.at(1));
    const ArtFonts fonts;
    PictureSet set(pictures, fonts);
    set.writeAll();
    std::printf("ui_art: %lld pictures written\n", static_cast<long long>(set.written().size()));

    const qsizetype sheetArg = args.indexOf("--sheet");
    if (sheetArg > 0 && sheetArg + 1 < args.size())
        ContactSheet(pictures, set.written()).save(args.at(sheetArg + 1));
    return 0;
}
