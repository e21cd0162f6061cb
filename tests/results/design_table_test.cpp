/*
 * Checks the design table against fixed expectations, first the three colours of each design and
 * then its pictures. Each picture path goes from the table through the loader to a size check, and
 * the arrows are further compared pixel by pixel with the rank colour of the same design.
 */
#include "results/design_table.h"

#include <QColor>
#include <QImage>

#include "toolkit/controls/controls.h"
#include "toolkit/drawing/vb_color.h"

#include <gtest/gtest.h>

TEST(DesignTable, ColoursOfTheSixDesigns)
{
    // Raw values are compared, so the 0x02 in the top byte of design 1's back colour must be kept
    // in the table.
    const DesignTable::デザイン色 expected[DesignTable::kデザイン数] = {
        {0xFFCCCC, 0xD000FF, 0xFF007F}, {0x02009000, 0x00FFFF, 0xFFFFFF}, {0x701010, 0xEECCCC, 0xFFFFFF},
        {0xFFFFFF, 0xFF007F, 0xBF00BF}, {0xD0A090, 0xD00070, 0x606060}, {0x000000, 0xCCCCCC, 0xFFFFFF},
    };
    for (int d = 0; d < DesignTable::kデザイン数; ++d) {
        SCOPED_TRACE(d);
        const DesignTable::デザイン色& colours = DesignTable::デザイン表(d).色;
        EXPECT_EQ(colours.back, expected[d].back);
        EXPECT_EQ(colours.rank, expected[d].rank);
        EXPECT_EQ(colours.name, expected[d].name);
    }
    // Design 1's palette-relative back colour shows as the green 0x009000.
    EXPECT_EQ(tk::ToQColor(DesignTable::デザイン表(1).色.back), QColor(0, 0x90, 0));
}

TEST(DesignTable, PicturesOfEveryDesignWithTheirSizesAndArrowsInTheRankColour)
{
    for (int d = 0; d < DesignTable::kデザイン数; ++d) {
        SCOPED_TRACE(d);
        const DesignTable::デザイン& design = DesignTable::デザイン表(d);
        EXPECT_EQ(tk::LoadPicture(design.plate).size(), QSize(433, 64));
        EXPECT_EQ(tk::LoadPicture(design.sample).size(), QSize(241, 64));
        const QColor rank = tk::ToQColor(design.色.rank);
        for (const QString& path : {design.up, design.right, design.down}) {
            SCOPED_TRACE(path.toStdString());
            const QImage arrow = tk::LoadPicture(path).convertToFormat(QImage::Format_ARGB32);
            // The loops below read 16 by 16 pixels, so a wrong size has to stop the test here.
            ASSERT_EQ(arrow.size(), QSize(16, 16));
            int drawn = 0;
            for (int y = 0; y < 16; ++y) {
                for (int x = 0; x < 16; ++x) {
                    const QColor pixel = arrow.pixelColor(x, y);
                    if (pixel.alpha() == 0)
                        continue;
                    ++drawn;
                    // rgb() leaves the alpha out, so a half-transparent edge pixel must carry the
                    // full rank colour too.
                    EXPECT_EQ(pixel.rgb(), rank.rgb()) << x << "," << y;
                }
            }
            // Without this, a wholly transparent arrow would pass.
            EXPECT_GT(drawn, 0);
        }
    }
}
