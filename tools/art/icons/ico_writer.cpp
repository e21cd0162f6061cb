/*
 * Serialises palette images into the little-endian ICO layout. Images are collected first and
 * written in the order they were added; each becomes a BMP block whose length and offset go into
 * its directory entry. An image must be square, with 2^bitsPerPixel palette entries and its pixels
 * stored from the top row.
 */
#include "ico_writer.h"

#include <QtEndian>

namespace {

void PutWord(QByteArray& out, quint16 value)
{
    char bytes[2];
    qToLittleEndian(value, bytes);
    out.append(bytes, 2);
}

void PutDoubleWord(QByteArray& out, quint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

// Bitmap rows are padded to whole 32-bit units: 48 pixels at 1 bit take 48 bits, rounded up to 64,
// or 8 bytes.
int RowBytes(int width, int bitsPerPixel)
{
    return ((width * bitsPerPixel + 31) / 32) * 4;
}

}  // namespace

void IcoWriter::Add(const IndexedIcon& image)
{
    images_.append(image);
}

QByteArray IcoWriter::BitmapOf(const IndexedIcon& image)
{
    const int size = image.size;
    const int bits = image.bitsPerPixel;
    const int colourRow = RowBytes(size, bits);
    const int maskRow = RowBytes(size, 1);
    QByteArray out;
    PutDoubleWord(out, 40);                          // header size
    PutDoubleWord(out, quint32(size));               // width
    PutDoubleWord(out, quint32(size * 2));           // height of colour and mask together
    PutWord(out, 1);                                 // planes
    PutWord(out, quint16(bits));
    PutDoubleWord(out, 0);                           // no compression
    PutDoubleWord(out, quint32((colourRow + maskRow) * size));
    PutDoubleWord(out, 0);
    PutDoubleWord(out, 0);
    PutDoubleWord(out, 0);                           // all palette entries used
    PutDoubleWord(out, 0);
    for (QRgb colour : image.palette) {
        out.append(char(qBlue(colour)));
        out.append(char(qGreen(colour)));
        out.append(char(qRed(colour)));
        out.append('\0');
    }
    for (int y = size - 1; y >= 0; --y) {            // rows from the bottom
        QByteArray row(colourRow, '\0');
        for (int x = 0; x < size; ++x) {
            const uint8_t index = image.indices[size_t(y * size + x)];
            // At 4 bits two pixels share a byte, the left one in the high half: indices 5 and 9
            // give 0x59.
            if (bits == 8)
                row[x] = char(index);
            else
                row[x / 2] = char(uchar(row[x / 2]) | (x % 2 == 0 ? index << 4 : index));
        }
        out += row;
    }
    for (int y = size - 1; y >= 0; --y) {
        QByteArray row(maskRow, '\0');
        for (int x = 0; x < size; ++x) {
            // A set bit lets the background through. Bits fill from the highest: x = 10 sets 0x20
            // in byte 1.
            if (image.transparent[size_t(y * size + x)])
                row[x / 8] = char(uchar(row[x / 8]) | (0x80 >> (x % 8)));
        }
        out += row;
    }
    return out;
}

QByteArray IcoWriter::Bytes() const
{
    QByteArray directory;
    PutWord(directory, 0);
    PutWord(directory, 1);                           // icon
    PutWord(directory, quint16(images_.size()));
    QByteArray bitmaps;
    // Five images, for example, put the first bitmap at 6 + 16 * 5 = 86.
    const int firstOffset = 6 + 16 * int(images_.size());
    for (const IndexedIcon& image : images_) {
        const QByteArray bitmap = BitmapOf(image);
        directory.append(char(image.size));
        directory.append(char(image.size));
        // A count of 256 does not fit in a byte and is written as 0; 4 bits give 16.
        directory.append(char(image.bitsPerPixel >= 8 ? 0 : 1 << image.bitsPerPixel));
        directory.append('\0');
        PutWord(directory, 1);
        PutWord(directory, quint16(image.bitsPerPixel));
        PutDoubleWord(directory, quint32(bitmap.size()));
        // The bitmap is appended only after this, so the length so far is where it will start.
        PutDoubleWord(directory, quint32(firstOffset + bitmaps.size()));
        bitmaps += bitmap;
    }
    return directory + bitmaps;
}
