#pragma once
// While it lives, the optional round font resolves to an installed family of its own, so that a
// test can tell where it is used; its substitution table entry is restored afterwards.

#include <QFont>
#include <QString>
#include <QStringList>

#include "shared/optional_fonts.h"
#include "toolkit/drawing/font_substitutes.h"

namespace test_support {

class RoundFontStandIn {
public:
    RoundFontStandIn() : saved_(QFont::substitutes(modSelka::k丸ゴシック))
    {
        QFont::removeSubstitutions(modSelka::k丸ゴシック);
        QFont::insertSubstitution(modSelka::k丸ゴシック, QStringLiteral("IPAGothic"));
        plain = tk::FontSubstitutes::ActualFamily(QStringLiteral("ＭＳ Ｐゴシック"));
        round = tk::FontSubstitutes::ActualFamily(modSelka::k丸ゴシック);
    }
    ~RoundFontStandIn()
    {
        QFont::removeSubstitutions(modSelka::k丸ゴシック);
        if (!saved_.isEmpty())
            QFont::insertSubstitutions(modSelka::k丸ゴシック, saved_);
    }
    RoundFontStandIn(const RoundFontStandIn&) = delete;
    RoundFontStandIn& operator=(const RoundFontStandIn&) = delete;

    // The families that the plain control font and the round font resolve to.
    QString plain;
    QString round;

private:
    QStringList saved_;
};

}  // namespace test_support
