/*
 * Raises a flag for each font that `installed` reports; a nonzero gDFPOP, even one left by an
 * earlier call, suppresses the 創英角ポップ probe.
 */
#include "main_window/font_probe.h"

#include "shared/modselka.h"
#include "shared/optional_fonts.h"

namespace FontProbe {

void 起動時フォント調査(const std::function<bool(const QString&)>& installed)
{
    using namespace modSelka;
    if (installed(k丸ゴシック))
        g丸ゴシック = 1;
    if (installed(kDFPOP))
        gDFPOP = 1;
    if (gDFPOP == 0 && installed(k創英角ポップ))
        g創英角ポップ = 1;
    if (installed(k正楷書体))
        g正楷書体 = 1;
}

}  // namespace FontProbe
