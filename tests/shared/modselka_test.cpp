/*
 * Checks the default values and the settings table against one hand-written list of the number
 * settings. The first test clears the globals, applies the defaults and reads the variables
 * through the list's pointers. The second walks k設定値 in step with the list and compares address,
 * default and range. The song name is a string, so both tests check it apart from the list.
 */
#include "shared/modselka.h"

#include <gtest/gtest.h>

using namespace modSelka;

namespace {

// 設定値 in file order, with default, least and greatest value; the song name stands second.
struct NumberSetting {
    const char* name;
    const int32_t* variable;
    int32_t defaultValue;
    int32_t least;
    int32_t greatest;
};

const NumberSetting kNumberSettings[] = {
    {"gBGM", &gBGM, 1, 0, 1},
    {"g効果音", &g効果音, 1, 0, 1},
    {"gデザイン", &gデザイン, 0, 0, 5},
    {"g注目星座(1)", &g注目星座[1], 0, 0, 1},
    {"g注目星座(2)", &g注目星座[2], 0, 0, 1},
    {"g注目星座(3)", &g注目星座[3], 0, 0, 1},
    {"g注目星座(4)", &g注目星座[4], 0, 0, 1},
    {"g注目星座(5)", &g注目星座[5], 0, 0, 1},
    {"g注目星座(6)", &g注目星座[6], 0, 0, 1},
    {"g注目星座(7)", &g注目星座[7], 0, 0, 1},
    {"g注目星座(8)", &g注目星座[8], 0, 0, 1},
    {"g注目星座(9)", &g注目星座[9], 0, 0, 1},
    {"g注目星座(10)", &g注目星座[10], 0, 0, 1},
    {"g注目星座(11)", &g注目星座[11], 0, 0, 1},
    {"g注目星座(12)", &g注目星座[12], 0, 0, 1},
    {"gアニメセルカ", &gアニメセルカ, 1, 0, 1},
    {"gアニメ星", &gアニメ星, 1, 0, 1},
    {"g最高表示", &g最高表示, 1, 0, 1},
    {"g最悪表示", &g最悪表示, 1, 0, 1},
    {"gスピード", &gスピード, 2, 0, 3},
    {"g明日", &g明日, 0, 0, 1},
    {"g自動実行", &g自動実行, 0, 0, 1},
    {"g自動終了", &g自動終了, 0, 0, 1},
};
constexpr int kSongField = 1;

}  // namespace

TEST(ModSelka, DefaultsOfTheSettings)
{
    modSelka::testing::全変数初期化();
    EXPECT_EQ(gBGM, 0);
    EXPECT_TRUE(g曲名.isEmpty());
    設定既定値();
    EXPECT_EQ(g曲名, QStringLiteral("セルカのテーマ.mid"));
    for (const NumberSetting& setting : kNumberSettings)
        EXPECT_EQ(*setting.variable, setting.defaultValue) << setting.name;
    modSelka::testing::全変数初期化();
}

TEST(ModSelka, SettingsTableHoldsEverySettingInFileOrder)
{
    // Must hold before the loop below indexes k設定値: 23 rows plus the song name make 24 entries.
    ASSERT_EQ(std::size(kNumberSettings) + 1, k設定値.size());
    EXPECT_TRUE(k設定値[kSongField].IsSongName());
    int field = 0;
    for (const NumberSetting& setting : kNumberSettings) {
        // The song name has no row in the list, so its index is stepped over: gBGM is compared
        // with entry 0, g効果音 with entry 2.
        if (field == kSongField)
            ++field;
        const SettingField& entry = k設定値[field++];
        EXPECT_EQ(entry.number, setting.variable) << setting.name;
        EXPECT_EQ(entry.defaultValue, setting.defaultValue) << setting.name;
        EXPECT_EQ(entry.least, setting.least) << setting.name;
        EXPECT_EQ(entry.greatest, setting.greatest) << setting.name;
    }
}
