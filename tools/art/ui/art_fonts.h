#pragma once

#include <QString>

// The typefaces the pictures are lettered in, loaded from the Debian font packages.
class ArtFonts {
public:
    ArtFonts();

    QString uiFamily() const { return m_ui; }        // button captions (BIZ UDPGothic)
    QString roundFamily() const { return m_round; }  // friendly rounded kanji (Motoya L Maruberi)
    QString brushFamily() const { return m_brush; }  // brush calligraphy (Kouzan Mouhitsu)

private:
    static QString load(const QString& file);

    QString m_ui;
    QString m_round;
    QString m_brush;
};
