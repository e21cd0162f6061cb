#pragma once
// The four optional fonts of the result and information windows, by their exact family names. The
// main window probes them at start into g丸ゴシック, gDFPOP, g創英角ポップ and g正楷書体.

#include <QString>

namespace modSelka {

inline const QString k丸ゴシック = QStringLiteral("HG丸ｺﾞｼｯｸM-PRO");
inline const QString kDFPOP = QStringLiteral("ＤＦＰPOP体");
inline const QString k創英角ポップ = QStringLiteral("HGP創英角ﾎﾟｯﾌﾟ体");
inline const QString k正楷書体 = QStringLiteral("HG正楷書体-PRO");

}  // namespace modSelka
