/*
 * Builds display strings from the sign's string resources and the ranking values, and picks where
 * the name pictures go.
 */
#include "results/announcement_texts.h"

#include "shared/resource_ids.h"
#include "toolkit/runtime/resources.h"
#include "toolkit/runtime/vb_date.h"
#include "toolkit/runtime/vb_math.h"

namespace AnnouncementTexts {

QString 日付行(double date, const QString& title)
{
    return tk::FormatDate(date, u"m/d") + QStringLiteral("  ") + title;
}

QString 学名期間行(int32_t sign)
{
    return tk::LoadResString(modSelka::学名文字列(sign)) + QStringLiteral("   ")
           + tk::LoadResString(modSelka::期間文字列(sign));
}

QString 前日順位行(int32_t previousRank)
{
    return QStringLiteral("(前日") + QString::number(previousRank) + QStringLiteral("位)");
}

名前位置 星座名位置(int32_t sign, int32_t twipsPerPixel)
{
    // Three characters include 座: the name picture is 3300 twips wide and 座 follows at 1275 + 3300
    // = 4575. A one-character name gives 2100 + 1650 = 3750.
    if (tk::LoadResString(modSelka::星座名文字列(sign)).size() == 3)
        return {tk::IntDiv(1275, twipsPerPixel), tk::IntDiv(4575, twipsPerPixel)};
    return {tk::IntDiv(2100, twipsPerPixel), tk::IntDiv(3750, twipsPerPixel)};
}

}  // namespace AnnouncementTexts
