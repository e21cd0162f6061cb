#pragma once

#include <QDir>
#include <QString>
#include <QStringList>

// An overview of pictures, each enlarged without smoothing on a checkerboard, for review.
class ContactSheet {
public:
    ContactSheet(const QDir& pictures, const QStringList& paths);

    void save(const QString& file) const;

private:
    QDir m_pictures;
    QStringList m_paths;
};
