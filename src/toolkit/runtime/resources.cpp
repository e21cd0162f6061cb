/*
 * Reads texts, data blocks and icons from the built-in catalogue by number. The string table is
 * parsed at the first request and kept, while data and icons are read afresh at each call. For
 * icons, the directory of the .ico file is parsed here to choose one image per size, and the
 * chosen index then goes to Qt's reader, so both must count the images in file order.
 */
#include "toolkit/runtime/resources.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QList>
#include <QtEndian>

#include <algorithm>

namespace tk {
namespace {

const QString kCatalogue = QStringLiteral(":/catalogue/");

// The string table: one "id<TAB>text" line per text, UTF-8.
QHash<int, QString> ReadStringTable()
{
    QHash<int, QString> table;
    QFile file(kCatalogue + QStringLiteral("strings.tsv"));
    if (!file.open(QIODevice::ReadOnly))
        return table;
    const QString content = QString::fromUtf8(file.readAll());
    for (QStringView line : QStringView(content).split(u'\n')) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        // A line without a tab (-1) or with nothing before it (0) is skipped. Only the first tab
        // separates, so later ones stay in the text; a repeated id keeps its last text.
        const qsizetype tab = line.indexOf(u'\t');
        if (tab <= 0)
            continue;
        bool isNumber = false;
        const int id = line.left(tab).toInt(&isNumber);
        if (isNumber)
            table.insert(id, line.mid(tab + 1).toString());
    }
    return table;
}

QString IconPath(int id)
{
    return kCatalogue + QStringLiteral("icons/%1.ico").arg(id);
}

struct IconImage {
    int index = 0;
    int width = 0;
    int height = 0;
    int depth = 0;
};

// The images listed in an icon file's directory; a directory cut short yields the entries it holds.
QList<IconImage> IconDirectory(const QByteArray& ico)
{
    constexpr qsizetype kHeaderSize = 6;
    constexpr qsizetype kEntrySize = 16;
    QList<IconImage> images;
    if (ico.size() < kHeaderSize)
        return images;
    const auto* bytes = reinterpret_cast<const uchar*>(ico.constData());
    // The first two words must be 0 and 1, the mark of an icon file; a cursor file has 2 in the
    // second.
    if (qFromLittleEndian<quint16>(bytes) != 0 || qFromLittleEndian<quint16>(bytes + 2) != 1)
        return images;
    const int count = qFromLittleEndian<quint16>(bytes + 4);
    // An entry is read only if it ends within the data: of 40 bytes, entry 0 ends at 22 and entry
    // 1 at 38, while entry 2 would end at 54 and is dropped.
    for (int i = 0; i < count && kHeaderSize + (i + 1) * kEntrySize <= ico.size(); ++i) {
        const uchar* entry = bytes + kHeaderSize + i * kEntrySize;
        const int colours = entry[2];
        // A depth of 0 is derived from the palette size: 2 colours give 1 bit, 16 give 4 and more
        // give 8. A colour count of 0 means 256 or more.
        int depth = qFromLittleEndian<quint16>(entry + 6);
        if (depth == 0)  // some writers give only the palette size
            depth = colours == 0 ? 8 : colours <= 2 ? 1 : colours <= 16 ? 4 : 8;
        // Sizes are single bytes, in which 0 stands for 256. The position i is kept because the
        // list is filtered later, while the reader counts in the whole file.
        images.append({i, entry[0] == 0 ? 256 : entry[0], entry[1] == 0 ? 256 : entry[1], depth});
    }
    return images;
}

// Of the images of each size, the one with the most bits per pixel (the display shows more than
// 16 colours).
QList<IconImage> RichestPerSize(const QList<IconImage>& images)
{
    // Of a 32 x 32 image with 4 bits and one with 8, the second takes over the slot of the first;
    // at equal depth the earlier one stays.
    QList<IconImage> richest;
    for (const IconImage& image : images) {
        auto same = std::find_if(richest.begin(), richest.end(), [&](const IconImage& kept) {
            return kept.width == image.width && kept.height == image.height;
        });
        if (same == richest.end())
            richest.append(image);
        else if (image.depth > same->depth)
            *same = image;
    }
    return richest;
}

QList<IconImage> ShownImages(int id)
{
    QFile file(IconPath(id));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return RichestPerSize(IconDirectory(file.readAll()));
}

QImage ReadIconImage(int id, int index)
{
    QImageReader reader(IconPath(id), "ico");
    // A failed jump gives a null image, which LoadResIcon passes on and LoadResIconSet leaves out.
    if (!reader.jumpToImage(index))
        return {};
    return reader.read();
}

}  // namespace

QString LoadResString(int id)
{
    // Built once, at the first call; if the table could not be opened then, it stays empty for the
    // rest of the run.
    static const QHash<int, QString> table = ReadStringTable();
    return table.value(id);
}

QByteArray LoadResData(int id, QStringView type)
{
    const QDir folder(kCatalogue + type.toString());
    // The dot in the pattern ends the id, so 10.* finds 10.bin but not 101.bin. Of several
    // extensions, the first in the folder's listing order wins.
    const QStringList names = folder.entryList({QString::number(id) + QStringLiteral(".*")}, QDir::Files);
    if (names.isEmpty())
        return {};
    QFile file(folder.filePath(names.first()));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QImage LoadResIcon(int id)
{
    constexpr int kIconSize = 32;
    // ShownImages holds one image per size, so the first match is already the richest.
    for (const IconImage& image : ShownImages(id)) {
        if (image.width == kIconSize && image.height == kIconSize)
            return ReadIconImage(id, image.index);
    }
    return {};
}

QIcon LoadResIconSet(int id)
{
    QIcon icon;
    for (const IconImage& image : ShownImages(id)) {
        const QImage picture = ReadIconImage(id, image.index);
        // QPixmap needs a QGuiApplication, so icon sets can be loaded only once one exists;
        // LoadResIcon works with QImage alone.
        if (!picture.isNull())
            icon.addPixmap(QPixmap::fromImage(picture));
    }
    return icon;
}

}  // namespace tk
