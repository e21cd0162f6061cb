#pragma once
// The four optional fonts of the result and information windows, probed once at start into the
// flags g丸ゴシック, gDFPOP, g創英角ポップ and g正楷書体.

#include <functional>

#include <QString>

#include "toolkit/drawing/font_substitutes.h"

namespace FontProbe {

inline const QString k丸ゴシック = QStringLiteral("HG丸ｺﾞｼｯｸM-PRO");
inline const QString kDFPOP = QStringLiteral("ＤＦＰPOP体");
inline const QString k創英角ポップ = QStringLiteral("HGP創英角ﾎﾟｯﾌﾟ体");
inline const QString k正楷書体 = QStringLiteral("HG正楷書体-PRO");

// Sets each flag to 1 when `installed` says so, in the order 丸ゴシック, DFPOP, 創英角ポップ (probed
// only when DFPOP is missing), 正楷書体. A flag not set keeps its value. A substitute never counts.
void 起動時フォント調査(const std::function<bool(const QString&)>& installed = tk::FontSubstitutes::IsInstalled);

}  // namespace FontProbe
