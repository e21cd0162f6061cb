#pragma once
// The texts and the name-picture places that both announcements show for their sign.

#include <cstdint>

#include <QString>

namespace AnnouncementTexts {

// "m/d", two blanks and the title: "1/13  最高の運勢".
QString 日付行(double date, const QString& title);
// The Latin name, three blanks and the date range of sign 1..12: "Aries   3/21 ～ 4/19".
QString 学名期間行(int32_t sign);
// "(前日7位)".
QString 前日順位行(int32_t previousRank);

// Left edges in pixels of the sign's name picture and of 座, centred for a name of three or of two
// characters (with 座).
struct 名前位置 {
    int32_t name = 0;
    int32_t za = 0;
};
名前位置 星座名位置(int32_t sign, int32_t twipsPerPixel);

}  // namespace AnnouncementTexts
