#pragma once
// The Windows UI fonts that the windows ask for, mapped to the installed Japanese fonts, and the
// point sizes rendered as the original platform renders them at the screen's twips per pixel.

#include <QFont>
#include <QString>

namespace tk {

class FontSubstitutes {
public:
    // Registers the substitutes with Qt; runs once, later calls do nothing.
    static void Install();

    // Whether a font family of exactly this name, letter case included, is installed; a substitute
    // or an alias never counts.
    static bool IsInstalled(const QString& family);

    // The family that a font asked for by this name actually gets: the name itself when a font of
    // exactly that family is installed, else the family of its substitute.
    static QString ActualFamily(const QString& name);

    // A font of this name, size in points (p points are p * 20 / twips-per-pixel pixels) and weight.
    static QFont Make(const QString& name, double points, bool bold);
};

}  // namespace tk
