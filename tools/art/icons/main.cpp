// Renders the program icon and the star icons into icon files.
// Usage: icon_art <output folder> [preview sheet .png]

#include "ico_writer.h"
#include "icon_art.h"
#include "icon_palette.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QPainter>

#include <cstdio>

namespace {

// Sizes and colour depths of each icon: the program icon at three sizes, the stars at 32 x 32.
QList<std::pair<int, int>> ImagesOf(int id)
{
    if (id == 1)
        return {{16, 4}, {32, 4}, {32, 8}, {48, 4}, {48, 8}};
    return {{32, 8}, {32, 4}};
}

bool WriteIcon(const QString& folder, int id)
{
    IcoWriter writer;
    for (auto [size, bits] : ImagesOf(id)) {
        const QImage picture = IconArt::Render(id, size, bits < 8);
        writer.Add(bits == 8 ? IconPalette::Adaptive256(picture) : IconPalette::Standard16(picture));
    }
    QFile file(QStringLiteral("%1/%2.ico").arg(folder).arg(id));
    if (!file.open(QIODevice::WriteOnly) || file.write(writer.Bytes()) < 0) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
        return false;
    }
    return true;
}

// Every image of every icon file as Qt reads it back: enlarged on a light and a dark ground,
// and at its real size over grounds of several colours. One row per icon.
QImage PreviewSheet(const QString& folder)
{
    const QList<QColor> grounds = {QColor(255, 255, 255), QColor(0x20, 0x20, 0x50), QColor(0xF8, 0xC8, 0xD8),
                                   QColor(0x10, 0x40, 0x20), QColor(0x90, 0x90, 0x90)};
    constexpr int kZoom = 7;
    constexpr int kGap = 10;
    const QList<int> ids = IconArt::Ids();
    const int rowHeight = 32 * kZoom + kGap;
    QImage sheet(1800, rowHeight * int(ids.size()) + kGap, QImage::Format_RGB32);
    sheet.fill(QColor(0xB0, 0xB0, 0xB8));
    QPainter painter(&sheet);
    for (int row = 0; row < ids.size(); ++row) {
        QImageReader reader(QStringLiteral("%1/%2.ico").arg(folder).arg(ids[row]), "ico");
        int x = kGap;
        const int y = kGap + row * rowHeight;
        for (int i = 0; i < reader.imageCount(); ++i) {
            reader.jumpToImage(i);
            const QImage image = reader.read();
            const int zoom = image.width() == 48 ? 4 : kZoom;
            for (int g = 0; g < 2; ++g) {
                const QRect cell(x, y, image.width() * zoom, image.height() * zoom);
                painter.fillRect(cell, grounds[g]);
                painter.drawImage(cell, image);
                x += cell.width() + 4;
            }
            for (int g = 0; g < grounds.size(); ++g) {
                const QRect small(x, y + g * (image.height() + 4), image.width(), image.height());
                painter.fillRect(small.adjusted(-2, -2, 2, 2), grounds[g]);
                painter.drawImage(small.topLeft(), image);
            }
            x += image.width() + kGap * 2;
        }
    }
    return sheet;
}

}  // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <output folder> [preview.png]\n", argv[0]);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    for (int id : IconArt::Ids()) {
        if (!WriteIcon(folder, id))
            return 1;
    }
    if (argc >= 3 && !PreviewSheet(folder).save(QString::fromLocal8Bit(argv[2])))
        return 1;
    return 0;
}
