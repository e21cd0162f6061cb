/*
 * Holds the storage for the state the windows share, and two passes that reset it. Both walk k設定値,
 * whose entries point at these variables, so a setting added to that table gets its default and
 * its zeroing from the same row.
 */
#include "shared/modselka.h"

namespace modSelka {

int32_t gBGM = 0;
QString g曲名;
int32_t g効果音 = 0;
int32_t gデザイン = 0;
std::array<int32_t, kSignCount + 1> g注目星座{};
int32_t gアニメセルカ = 0;
int32_t gアニメ星 = 0;
int32_t g最高表示 = 0;
int32_t g最悪表示 = 0;
int32_t gスピード = 0;
int32_t g明日 = 0;
int32_t g自動実行 = 0;
int32_t g自動終了 = 0;

int32_t g新BGM = 0;
QString g新曲名;

int32_t gTwipsPerPixel = 0;
int32_t g丸ゴシック = 0;
int32_t gDFPOP = 0;
int32_t g創英角ポップ = 0;
int32_t g正楷書体 = 0;
QString gフォルダ;

double g占う日 = 0;
std::array<int32_t, kSignCount + 1> g順位星座{};
std::array<int32_t, kSignCount + 1> g前日順位{};
std::array<std::array<int32_t, kScoreColumns + 1>, kSignCount + 1> g運勢点{};

int32_t gキャンセル = 0;
QString g曲パス;
QByteArray g効果音データ;

void 設定既定値()
{
    // The song name's entry has a null number pointer, so it must be told apart before the
    // dereference.
    for (const SettingField& field : k設定値) {
        if (field.IsSongName())
            g曲名 = k既定曲名;
        else
            *field.number = field.defaultValue;
    }
}

namespace testing {

void 全変数初期化()
{
    for (const SettingField& field : k設定値) {
        if (field.IsSongName())
            g曲名.clear();
        else
            *field.number = 0;
    }
    // The loop reaches the settings alone; each variable outside k設定値 needs its own line here.
    g新BGM = 0;
    g新曲名.clear();
    gTwipsPerPixel = g丸ゴシック = gDFPOP = g創英角ポップ = g正楷書体 = 0;
    gフォルダ.clear();
    g占う日 = 0;
    g順位星座.fill(0);
    g前日順位.fill(0);
    for (auto& row : g運勢点)
        row.fill(0);
    gキャンセル = 0;
    g曲パス.clear();
    g効果音データ.clear();
}

}  // namespace testing

}  // namespace modSelka
