#pragma once
// The six ranking designs: their colours and their pictures, by design index 0 to 5 (gデザイン).
// Used by the ranking window and by the settings dialog's preview.

#include <array>
#include <cstdint>

#include <QString>

namespace DesignTable {

// The colours of a design, as 0x00BBGGRR values.
struct デザイン色 {
    uint32_t back = 0;  // the ranking window's back colour
    uint32_t rank = 0;  // rank, previous rank and category captions; the arrows are drawn in it
    uint32_t name = 0;  // sign name and date range
};

// One design: its colours and the resource paths of its pictures.
struct デザイン {
    デザイン色 色;
    QString plate;   // row plate, 433 x 64
    QString up;      // arrows, 16 x 16: the sign rose,
    QString right;   //   kept its place (also the settings dialog's preview arrow),
    QString down;    //   fell
    QString sample;  // the settings dialog's sample: the left end of a row, 241 x 64
};

inline constexpr int kデザイン数 = 6;

// The design with index `design`, 0 to 5 (the settings reader and the dialog keep gデザイン there).
const デザイン& デザイン表(int design);

}  // namespace DesignTable
