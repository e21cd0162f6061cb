#pragma once
// While it lives, the optional round font resolves to an installed family of its own, so that a
// test can tell where it is used; its substitution table entry is restored afterwards.

#include <QFont>
#include <QString>
#include <QStringList>

#include "toolkit/drawing/font_substitutes.h"

namespace test_support {

class RoundFontStandIn {
public:
    RoundFontStandIn() : saved_(QFont::substitutes(kRoundFont))
    {
        QFont::removeSubstitutions(kRoundFont);
        QFont::insertSubstitution(kRoundFont, QStringLiteral("IPAGothic"));
        plain = tk::FontSubstitutes::ActualFamily(QStringLiteral("ＭＳ Ｐゴシック"));
        round = tk::FontSubstitutes::ActualFamily(kRoundFont);
    }
    ~RoundFontStandIn()
    {
        QFont::removeSubstitutions(kRoundFont);
        if (!saved_.isEmpty())
            QFont::insertSubstitutions(kRoundFont, saved_);
    }
    RoundFontStandIn(const RoundFontStandIn&) = delete;
    RoundFontStandIn& operator=(const RoundFontStandIn&) = delete;

    inline static const QString kRoundFont = QStringLiteral("HG丸ｺﾞｼｯｸM-PRO");

    // The families that the plain control font and the round font resolve to.
    QString plain;
    QString round;

private:
    QStringList saved_;
};

}  // namespace test_support
