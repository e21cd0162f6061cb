#pragma once

#include "art_fonts.h"

#include <QDir>
#include <QImage>
#include <QString>
#include <QStringList>

// Renders every button face, kanji picture, plate, arrow and sample below the pictures folder.
class PictureSet {
public:
    PictureSet(const QDir& pictures, const ArtFonts& fonts);

    void writeAll();
    // Paths written so far, relative to the pictures folder.
    const QStringList& written() const { return m_written; }

private:
    void writeMainFaces();
    void writeRankingFaces();
    void writeOkFaces();
    void writeSettingsFaces();
    void writeSignNames();
    void writeDesigns();
    void save(const QImage& picture, const QString& path);

    QDir m_pictures;
    const ArtFonts& m_fonts;
    QStringList m_written;
};
