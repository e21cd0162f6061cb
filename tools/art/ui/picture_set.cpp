/*
 * Renders the program's pictures and saves them as PNG files in subfolders such as main, rank and
 * pref. writeAll runs the group writers, which set up fonts and colours, render the images and
 * pass them to save. There the folder is made, the file written and its relative path added to
 * m_written, the list that written() hands out. A picture that cannot be written ends the program,
 * so the list holds only files that were saved.
 */
#include "picture_set.h"

#include "button_face.h"
#include "design_colours.h"
#include "kanji_picture.h"
#include "rank_arrow.h"
#include "ranking_plate.h"

#include <QFileInfo>
#include <QPainter>

#include <array>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr QSize kDialogFace(123, 37);

const QColor kGreyBlue(0x9C, 0xAA, 0xCC);

// The size is in pixels, so captions do not change with the screen's resolution.
QFont captionFont(const QString& family, int pixelSize)
{
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setHintingPreference(QFont::PreferFullHinting);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

// Sign names without 座, in sign-number order.
const std::array<const char*, 12> kSignNames{
    "牡羊", "牡牛", "双子", "蟹", "獅子", "乙女", "天秤", "蠍", "射手", "山羊", "水瓶", "魚"};

} // namespace

// m_fonts is a reference: the ArtFonts object must outlive this one.
PictureSet::PictureSet(const QDir& pictures, const ArtFonts& fonts)
    : m_pictures(pictures)
    , m_fonts(fonts)
{
}

void PictureSet::writeAll()
{
    writeMainFaces();
    writeRankingFaces();
    writeOkFaces();
    writeSettingsFaces();
    writeSignNames();
    writeDesigns();
}

void PictureSet::writeMainFaces()
{
    const QColor violet(0xBE, 0x82, 0xE6);
    const ButtonFace big(captionFont(m_fonts.uiFamily(), 16), violet, Qt::white);
    const ButtonFace small(captionFont(m_fonts.uiFamily(), 12), violet, Qt::white);
    save(big.render({97, 45}, "占う(&T)"), "main/cmd_uranau.png");
    save(small.render({97, 29}, "設定(&P)..."), "main/cmd_settei.png");
    save(small.render({97, 29}, "終了(&X)"), "main/cmd_shuryo.png");
}

void PictureSet::writeRankingFaces()
{
    const ButtonFace face(captionFont(m_fonts.uiFamily(), 12), kGreyBlue, Qt::white);
    save(face.render(kDialogFace, "次へ(&N) >"), "rank/next.png");
    save(face.render(kDialogFace, "完了(&F)"), "rank/finish.png");
    save(face.render(kDialogFace, "< 戻る(&B)"), "rank/back.png");
    save(face.render(kDialogFace, "< 戻る(&B)", ButtonFace::Look::Disabled), "rank/back_disabled.png");
    save(face.render(kDialogFace, "キャンセル"), "rank/cancel.png");
}

void PictureSet::writeOkFaces()
{
    const QFont font = captionFont(m_fonts.uiFamily(), 12);
    save(ButtonFace(font, QColor(0xFF, 0xA0, 0xCC), Qt::white).render(kDialogFace, "OK"), "best/ok.png");
    save(ButtonFace(font, QColor(0xC4, 0xAC, 0xF4), Qt::white).render(kDialogFace, "OK"), "worst/ok.png");
    save(ButtonFace(font, kGreyBlue, Qt::white).render(kDialogFace, "OK"), "common/ok.png");
}

void PictureSet::writeSettingsFaces()
{
    const ButtonFace face(captionFont(m_fonts.uiFamily(), 12), kGreyBlue, Qt::white);
    save(face.render(kDialogFace, "キャンセル"), "pref/cancel.png");
    save(face.render(kDialogFace, "適用(&A)"), "pref/apply.png");
    save(face.render(kDialogFace, "適用(&A)", ButtonFace::Look::Disabled), "pref/apply_disabled.png");
}

void PictureSet::writeSignNames()
{
    QFont round(m_fonts.roundFamily());
    // KanjiPicture divides by pixelSize(), so the size must be set in pixels; a font sized in
    // points returns -1 there.
    round.setPixelSize(100);
    // Strokes are thickened by 7 pixels for simple glyphs down to 3.5 for dense ones, and a small
    // glyph grows at most 1.12 times past the em square's fit.
    const KanjiPicture pop(round, QColor(255, 0, 127), 7, 3.5, 1.12);

    QFont brush(m_fonts.brushFamily());
    brush.setPixelSize(100);
    // The brush's glyphs differ in shape: each is stretched to fill its cell, in one stroke weight.
    const KanjiPicture ink(brush, QColor(127, 0, 255), 2, 2, 1.3, 1.4);
    // Same settings as ink, but with red at 128 instead of 127.
    const KanjiPicture inkZa(brush, QColor(128, 0, 255), 2, 2, 1.3, 1.4);

    for (int sign = 1; sign <= 12; ++sign) {
        const QString name = QString::fromUtf8(kSignNames[sign - 1]);
        // The number is padded to two digits: sign 3 takes entry 2, 双子, and goes to name_03.png in
        // both folders.
        const QString file = QString("name_%1.png").arg(sign, 2, 10, QChar('0'));
        save(pop.render(name), "best/" + file);
        save(ink.render(name), "worst/" + file);
    }
    save(pop.render("座"), "best/za.png");
    save(inkZa.render("座"), "worst/za.png");
}

void PictureSet::writeDesigns()
{
    using Direction = RankArrow::Direction;
    for (int d = 0; d < 6; ++d) {
        const DesignColours& colours = designColours()[d];
        const QImage plate = RankingPlate::render(d);
        save(plate, QString("rank/plate_%1.png").arg(d));
        save(RankArrow::render(Direction::Up, colours.rank), QString("rank/up_%1.png").arg(d));
        save(RankArrow::render(Direction::Right, colours.rank), QString("rank/right_%1.png").arg(d));
        save(RankArrow::render(Direction::Down, colours.rank), QString("rank/down_%1.png").arg(d));

        QImage sample(241, 64, QImage::Format_RGB32);
        sample.fill(colours.margin);
        QPainter painter(&sample);
        // The plate's left 225 pixels start at x = 16 and end at the right edge, 16 + 225 = 241;
        // the strip before them keeps the margin colour.
        painter.drawImage(QPoint(16, 0), plate, QRect(0, 0, 225, 64));
        painter.end();
        save(sample, QString("pref/sample_%1.png").arg(d));
    }
}

void PictureSet::save(const QImage& picture, const QString& path)
{
    const QString full = m_pictures.filePath(path);
    // QImage::save does not create folders, so for rank/next.png the folder rank is made first.
    m_pictures.mkpath(QFileInfo(path).path());
    // Brings the picture to one of two 32-bit formats, keeping the alpha channel where there is
    // one.
    const QImage::Format format =
        picture.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32;
    if (!picture.convertToFormat(format).save(full, "PNG")) {
        std::fprintf(stderr, "ui_art: cannot write %s\n", qPrintable(full));
        std::exit(1);
    }
    m_written << path;
}
