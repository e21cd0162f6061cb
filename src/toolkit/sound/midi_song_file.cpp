/*
 * Reads a song file whole, unwraps it if it is RIFF, and hands back the MIDI bytes only after the
 * structure check. Load maps each way of failing to an MCI code, and Extract does the unwrapping
 * and checking without copying.
 */
#include "toolkit/sound/midi_song_file.h"

#include "toolkit/runtime/regular_file.h"
#include "toolkit/sound/mci_error.h"
#include "toolkit/sound/midi_structure.h"
#include "toolkit/sound/rmi_file.h"

namespace tk {

// The result is a view into `fileBytes` and is valid only as long as they are.
std::optional<QByteArrayView> MidiSongFile::Extract(QByteArrayView fileBytes)
{
    QByteArrayView midi = fileBytes;
    if (RmiFile::IsRiff(fileBytes)) {
        const std::optional<QByteArrayView> data = RmiFile::MidiData(fileBytes);
        if (!data)
            return std::nullopt;
        midi = *data;
    }
    if (!MidiStructure::Check(midi).Accepted())
        return std::nullopt;
    return midi;
}

MidiSongFile::Loaded MidiSongFile::Load(const QString& path)
{
    Loaded loaded;
    RegularFile::Contents file = RegularFile::Read(path, kMaxFileSize);
    switch (file.status) {
    case RegularFile::Status::Read:
        break;
    case RegularFile::Status::NotRegular:
    case RegularFile::Status::TooLarge:
        loaded.error = mci::kInvalidFile;
        return loaded;
    case RegularFile::Status::Missing:
    case RegularFile::Status::Unreadable:
        loaded.error = mci::kFileNotFound;
        return loaded;
    }
    const std::optional<QByteArrayView> song = Extract(file.bytes);
    if (!song) {
        loaded.error = mci::kInvalidFile;
        return loaded;
    }
    // Cut the bytes down to the song in place rather than copy it out.
    const qsizetype start = song->data() - file.bytes.constData();
    // Both numbers are taken before the array changes, since `song` points into it. A song of 500
    // bytes at offset 20 is cut to 520 bytes, then loses the first 20.
    const qsizetype size = song->size();
    file.bytes.truncate(start + size);
    file.bytes.remove(0, start);
    loaded.song = std::move(file.bytes);
    return loaded;
}

}  // namespace tk
