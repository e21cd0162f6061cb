#include "shared/modselka.h"

#include <gtest/gtest.h>

using namespace modSelka;

TEST(ModSelka, DefaultsOfTheSettings)
{
    全変数初期化();
    EXPECT_EQ(gBGM, 0);
    EXPECT_TRUE(g曲名.isEmpty());
    設定既定値();
    EXPECT_EQ(gBGM, 1);
    EXPECT_EQ(g曲名, QStringLiteral("セルカのテーマ.mid"));
    EXPECT_EQ(g効果音, 1);
    EXPECT_EQ(gデザイン, 0);
    EXPECT_EQ(gアニメセルカ, 1);
    EXPECT_EQ(gアニメ星, 1);
    EXPECT_EQ(g最高表示, 1);
    EXPECT_EQ(g最悪表示, 1);
    EXPECT_EQ(gスピード, 2);
    EXPECT_EQ(g明日, 0);
    EXPECT_EQ(g自動実行, 0);
    EXPECT_EQ(g自動終了, 0);
    for (int s = 1; s <= kSignCount; ++s)
        EXPECT_EQ(g注目星座[s], 0);
}
