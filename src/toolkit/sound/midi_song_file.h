#pragma once
// The song in a song file: a standard MIDI file as it stands, or the one inside a RIFF MIDI (.rmi)
// wrapper, accepted only when its whole structure passes the check (midi_structure.h).

#include <cstdint>
#include <optional>

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace tk {

class MidiSongFile {
public:
    // Real songs are a few kilobytes to a few megabytes; larger files are refused unread.
    static constexpr qsizetype kMaxFileSize = 16 * 1024 * 1024;

    // The standard MIDI file inside the bytes, or nothing when they hold no song that passes.
    static std::optional<QByteArrayView> Extract(QByteArrayView fileBytes);

    struct Loaded {
        uint32_t error = 0;   // 0 or an MCI error code
        QByteArray song;      // the standard MIDI file, held once: the file's bytes cut to the song
    };

    // Reads the song from a regular file (a FIFO or a device is refused without blocking on it).
    static Loaded Load(const QString& path);
};

}  // namespace tk
