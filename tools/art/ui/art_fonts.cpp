/*
 * Loads three font files and keeps the family name of each; a file that fails to load ends the
 * program, so a finished ArtFonts has all three names.
 */
#include "art_fonts.h"

#include <QFontDatabase>
#include <QStringList>

#include <cstdio>
#include <cstdlib>

ArtFonts::ArtFonts()
    : m_ui(load("/usr/share/fonts/truetype/bizud-gothic/BIZUDPGothic-Regular.ttf"))
    , m_round(load("/usr/share/fonts/truetype/motoya-l-maruberi/MTLmr3m.ttf"))
    , m_brush(load("/usr/share/fonts/truetype/kouzan-mouhitsu/kouzan-mouhitsu.ttf"))
{
}

QString ArtFonts::load(const QString& file)
{
    const int id = QFontDatabase::addApplicationFont(file);
    // A negative id means that Qt could not load the file.
    const QStringList families = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
    if (families.isEmpty()) {
        std::fprintf(stderr, "ui_art: cannot load the font %s\n", qPrintable(file));
        std::exit(1);
    }
    return families.first();
}
