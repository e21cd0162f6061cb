#pragma once
// The start-up probe of the four optional fonts (shared/optional_fonts.h) into the flags
// g丸ゴシック, gDFPOP, g創英角ポップ and g正楷書体.

#include <functional>

#include <QString>

#include "toolkit/drawing/font_substitutes.h"

namespace FontProbe {

// Sets each flag to 1 when `installed` says so, in the order 丸ゴシック, DFPOP, 創英角ポップ (probed
// only when DFPOP is missing), 正楷書体. A flag not set keeps its value. A substitute never counts.
void 起動時フォント調査(const std::function<bool(const QString&)>& installed = tk::FontSubstitutes::IsInstalled);

}  // namespace FontProbe
