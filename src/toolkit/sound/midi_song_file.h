#pragma once
// The song in a song file's bytes: a standard MIDI file as it stands, or the one inside a RIFF
// MIDI (.rmi) wrapper. Only the outer structure is checked here; the sequencer reads the rest.

#include <optional>

#include <QByteArray>
#include <QByteArrayView>

namespace tk {

class MidiSongFile {
public:
    // The standard MIDI file to play, or nothing when the bytes hold none.
    static std::optional<QByteArray> Extract(QByteArrayView fileBytes);
    // "MThd" header of at least 6 bytes, format 0 to 2, a track, a time division, then a track chunk.
    static bool IsStandardMidi(QByteArrayView bytes);
};

}  // namespace tk
