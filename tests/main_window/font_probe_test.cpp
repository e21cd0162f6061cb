/*
 * Runs the start-up font probe against made-up sets of installed fonts and compares the four
 * global flags it leaves. With both pop fonts present DFPOP wins and 創英角ポップ stays 0.
 */
#include "main_window/font_probe.h"

#include <array>

#include <QSet>

#include <gtest/gtest.h>

#include "shared/modselka.h"
#include "shared/optional_fonts.h"

namespace {

using namespace modSelka;

TEST(FontProbeTest, FlagsFollowTheFontsInstalledAndOnlyOnePopFontCounts)
{
    struct Case {
        QSet<QString> installed;
        std::array<int32_t, 4> flags;   // 丸ゴシック, DFPOP, 創英角ポップ, 正楷書体
    };
    using namespace FontProbe;
    const Case cases[] = {
        {{}, {0, 0, 0, 0}},
        {{k丸ゴシック, kDFPOP, k創英角ポップ, k正楷書体}, {1, 1, 0, 1}},
        {{k創英角ポップ}, {0, 0, 1, 0}},
        {{kDFPOP}, {0, 1, 0, 0}},
        {{k丸ゴシック, k正楷書体}, {1, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        // The flags are globals, so clear them or one case's result could pass for the next one's.
        modSelka::testing::全変数初期化();
        起動時フォント調査([&](const QString& family) { return c.installed.contains(family); });
        EXPECT_EQ((std::array<int32_t, 4>{g丸ゴシック, gDFPOP, g創英角ポップ, g正楷書体}), c.flags);
    }
}

}  // namespace
