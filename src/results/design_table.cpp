/*
 * Keeps the designs in one constant table and hands out references into it, which stay valid until
 * the program ends.
 */
#include "results/design_table.h"

#include <QtGlobal>

namespace DesignTable {
namespace {

// The index names the picture files, 3 giving plate_3.png, so it must equal the entry's position
// in the table.
デザイン Make(int index, デザイン色 colours)
{
    const QString n = QString::number(index);
    return {colours,
            QStringLiteral(":/pictures/rank/plate_") + n + QStringLiteral(".png"),
            QStringLiteral(":/pictures/rank/up_") + n + QStringLiteral(".png"),
            QStringLiteral(":/pictures/rank/right_") + n + QStringLiteral(".png"),
            QStringLiteral(":/pictures/rank/down_") + n + QStringLiteral(".png"),
            QStringLiteral(":/pictures/pref/sample_") + n + QStringLiteral(".png")};
}

const std::array<デザイン, kデザイン数>& Table()
{
    // Built on the first lookup, not at program start.
    static const std::array<デザイン, kデザイン数> table = {
        Make(0, {0xFFCCCC, 0xD000FF, 0xFF007F}),    // スタンダード
        Make(1, {0x02009000, 0x00FFFF, 0xFFFFFF}),  // 緑の星図: palette-relative form of 0x009000
        Make(2, {0x701010, 0xEECCCC, 0xFFFFFF}),    // 青い影
        Make(3, {0xFFFFFF, 0xFF007F, 0xBF00BF}),    // ピンクの額
        Make(4, {0xD0A090, 0xD00070, 0x606060}),    // 銀色の板
        Make(5, {0x000000, 0xCCCCCC, 0xFFFFFF}),    // 黒い空間
    };
    return table;
}

}  // namespace

const デザイン& デザイン表(int design)
{
    // Q_ASSERT checks only in debug builds; keeping the range is the caller's duty.
    Q_ASSERT(design >= 0 && design < kデザイン数);
    return Table()[size_t(design)];
}

}  // namespace DesignTable
