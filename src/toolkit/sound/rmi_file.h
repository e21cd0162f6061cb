#pragma once
// RIFF MIDI files (.rmi): a RIFF container of form type "RMID" whose "data" chunk holds a
// standard MIDI file.

#include <optional>

#include <QByteArrayView>

namespace tk {

class RmiFile {
public:
    static bool IsRiff(QByteArrayView bytes);
    // The payload of the "data" chunk, or nothing when the bytes are no RMID file or the chunk is
    // missing or runs past the end.
    static std::optional<QByteArrayView> MidiData(QByteArrayView bytes);
};

}  // namespace tk
