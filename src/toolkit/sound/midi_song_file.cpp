#include "toolkit/sound/midi_song_file.h"

#include <cstdint>

#include "toolkit/sound/rmi_file.h"

namespace tk {
namespace {

uint32_t BigEndian(QByteArrayView bytes, qsizetype at, int count)
{
    uint32_t value = 0;
    for (int i = 0; i < count; ++i)
        value = (value << 8) | uint8_t(bytes[at + i]);
    return value;
}

}  // namespace

std::optional<QByteArray> MidiSongFile::Extract(QByteArrayView fileBytes)
{
    QByteArrayView midi = fileBytes;
    if (RmiFile::IsRiff(fileBytes)) {
        const std::optional<QByteArrayView> data = RmiFile::MidiData(fileBytes);
        if (!data)
            return std::nullopt;
        midi = *data;
    }
    if (!IsStandardMidi(midi))
        return std::nullopt;
    return midi.toByteArray();
}

bool MidiSongFile::IsStandardMidi(QByteArrayView bytes)
{
    constexpr qsizetype kHeaderStart = 8;
    if (bytes.size() < kHeaderStart + 6 || !bytes.startsWith("MThd"))
        return false;
    const uint32_t headerLength = BigEndian(bytes, 4, 4);
    if (headerLength < 6 || headerLength > uint32_t(bytes.size() - kHeaderStart))
        return false;
    const uint32_t format = BigEndian(bytes, kHeaderStart, 2);
    const uint32_t tracks = BigEndian(bytes, kHeaderStart + 2, 2);
    const uint32_t division = BigEndian(bytes, kHeaderStart + 4, 2);
    const qsizetype firstTrack = kHeaderStart + qsizetype(headerLength);
    return format <= 2 && tracks >= 1 && division != 0 && bytes.size() - firstTrack >= 8 &&
           bytes.sliced(firstTrack, 4) == QByteArrayView("MTrk");
}

}  // namespace tk
