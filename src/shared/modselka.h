#pragma once
// modSelka: the state that the windows share, and the module's services.

#include <array>
#include <cstdint>

#include <QByteArray>
#include <QString>

namespace modSelka {

// Numbering shared by all tables: sign 1..12 (星座番号), category 1..4 (運勢項目), rank 1..12.
inline constexpr int kSignCount = 12;
inline constexpr int kCategoryCount = 4;
inline constexpr int kScoreColumns = 8;   // g運勢点 is declared with 8 category columns

// 設定値: the 24 persisted settings, in the order of the settings file. All zero at process
// start; the settings reader gives them their defaults (設定既定値) before it reads the file.
extern int32_t gBGM;
extern QString g曲名;
extern int32_t g効果音;
extern int32_t gデザイン;
extern std::array<int32_t, kSignCount + 1> g注目星座;   // index 1..12
extern int32_t gアニメセルカ;
extern int32_t gアニメ星;
extern int32_t g最高表示;
extern int32_t g最悪表示;
extern int32_t gスピード;
extern int32_t g明日;
extern int32_t g自動実行;
extern int32_t g自動終了;

// Pending music choice, handed from the settings dialog to 設定適用.
extern int32_t g新BGM;
extern QString g新曲名;

// 起動時環境: found once by the main window's load.
extern int32_t gTwipsPerPixel;
extern int32_t g丸ゴシック;
extern int32_t gDFPOP;
extern int32_t g創英角ポップ;
extern int32_t g正楷書体;
extern QString gフォルダ;

// 占い結果: the last accepted fortune run.
extern double g占う日;
extern std::array<int32_t, kSignCount + 1> g順位星座;                      // index rank 1..12
extern std::array<int32_t, kSignCount + 1> g前日順位;                      // index rank 1..12
extern std::array<std::array<int32_t, kScoreColumns + 1>, kSignCount + 1> g運勢点;  // [rank][category]

extern int32_t gキャンセル;
extern QString g曲パス;
extern QByteArray g効果音データ;

// One of the 24 settings of 設定値: a whole number with its default and range, or the song name.
struct SettingField {
    int32_t* number = nullptr;   // null for the song name, g曲名
    int32_t defaultValue = 0;
    int32_t least = 0;
    int32_t greatest = 1;

    bool IsSongName() const { return number == nullptr; }
};

inline constexpr int kSettingCount = 24;

// 設定値 in the order of the settings file: what its defaults, its reader and its writer go by.
inline constexpr std::array<SettingField, kSettingCount> k設定値 = {{
    {&gBGM, 1},
    {},   // g曲名
    {&g効果音, 1},
    {&gデザイン, 0, 0, 5},
    {&g注目星座[1]},
    {&g注目星座[2]},
    {&g注目星座[3]},
    {&g注目星座[4]},
    {&g注目星座[5]},
    {&g注目星座[6]},
    {&g注目星座[7]},
    {&g注目星座[8]},
    {&g注目星座[9]},
    {&g注目星座[10]},
    {&g注目星座[11]},
    {&g注目星座[12]},
    {&gアニメセルカ, 1},
    {&gアニメ星, 1},
    {&g最高表示, 1},
    {&g最悪表示, 1},
    {&gスピード, 2, 0, 3},
    {&g明日, 0},
    {&g自動実行, 0},
    {&g自動終了, 0},
}};

inline const QString k既定曲名 = QStringLiteral("セルカのテーマ.mid");

// Every value of 設定値 to its default.
void 設定既定値();

namespace testing {

// Every variable back to zero or empty, as at process start.
void 全変数初期化();

}  // namespace testing

}  // namespace modSelka
