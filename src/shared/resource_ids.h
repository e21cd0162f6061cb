#pragma once
// The numbers of the program's built-in texts, sounds and icons.

#include <array>
#include <cstdint>

#include <QStringView>

namespace modSelka {

// 情報文字列
inline constexpr int kStringTitle = 101;       // "セルカの星占い"
inline constexpr int kStringVersion = 102;     // "Version 3.07"
inline constexpr int kStringNotice = 103;      // the maker's notice line
inline constexpr int kStringWebAddress = 104;  // the maker's web address

// The three texts of sign s (星座番号 1..12).
constexpr int 星座名文字列(int sign) { return 200 + sign; }  // Japanese name, e.g. "牡羊座"
constexpr int 学名文字列(int sign) { return 212 + sign; }    // Latin name, e.g. "Aries"
constexpr int 期間文字列(int sign) { return 300 + sign; }    // date range, e.g. "3/21 ～ 4/19"

// 効果音番号: the sound effects, data blocks of the type kSoundType.
inline constexpr QStringView kSoundType = u"SELKA_SOUND";
inline constexpr int16_t 最高音1 = 101;
inline constexpr int16_t 最高音2 = 102;
inline constexpr int16_t 最悪音1 = 201;
inline constexpr int16_t 最悪音2 = 202;
inline constexpr int16_t ページ音 = 301;
inline constexpr std::array<int16_t, 5> k効果音番号 = {最高音1, 最高音2, 最悪音1, 最悪音2, ページ音};

// Icons: the program icon and the 星アイコン (first icon of each family, then all eleven).
inline constexpr int kIconProgram = 1;
inline constexpr int32_t k高星 = 101;
inline constexpr int32_t k中星 = 111;
inline constexpr int32_t k低星 = 121;
inline constexpr std::array<int32_t, 11> k星アイコン = {101, 102, 103, 111, 112, 113, 114, 115, 121, 122, 123};

}  // namespace modSelka
