/*
 * Walks the chunks from offset 12 up to the "data" chunk and returns a view into the caller's
 * bytes, which must outlive it.
 */
#include "toolkit/sound/rmi_file.h"

#include <QtEndian>

namespace tk {
namespace {

constexpr qsizetype kChunkHeader = 8;

}  // namespace

bool RmiFile::IsRiff(QByteArrayView bytes) { return bytes.startsWith("RIFF"); }

std::optional<QByteArrayView> RmiFile::MidiData(QByteArrayView bytes)
{
    if (bytes.size() < 12 || !IsRiff(bytes) || bytes.sliced(8, 4) != QByteArrayView("RMID"))
        return std::nullopt;
    // Writers disagree about the RIFF size; the chunks themselves are checked against the file.
    qsizetype at = 12;
    while (bytes.size() - at >= kChunkHeader) {
        const QByteArrayView id = bytes.sliced(at, 4);
        const qsizetype size = qsizetype(qFromLittleEndian<quint32>(bytes.data() + at + 4));
        const qsizetype left = bytes.size() - at - kChunkHeader;
        if (id == QByteArrayView("data"))
            return size <= left ? std::optional(bytes.sliced(at + kChunkHeader, size)) : std::nullopt;
        // A chunk that goes on has size below left, so even with a pad byte the step cannot pass
        // the end.
        if (size >= left)
            break;
        // An odd chunk has a pad byte: size 5 at 12 leads to 12 + 8 + 5 + 1 = 26.
        at += kChunkHeader + size + (size & 1);
    }
    return std::nullopt;
}

}  // namespace tk
