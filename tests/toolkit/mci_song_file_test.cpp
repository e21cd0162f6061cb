/*
 * Checks how the bytes of a song are taken out of a file, in three steps that build on each other.
 * RmiFile::MidiData finds the data chunk of a RIFF file, MidiSongFile::Extract takes such a file
 * or plain MIDI bytes and checks the MIDI header, and MidiSongFile::Load does this for a path and
 * adds an error code. The helpers build files in memory around one tiny song, so success means
 * getting exactly its bytes back.
 */
#include "toolkit/sound/midi_song_file.h"
#include "toolkit/sound/rmi_file.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "toolkit/sound/mci_error.h"

namespace tk {
namespace {

// Puts the lowest byte first by shifting, whatever the machine's own byte order: 26 becomes 1A 00
// 00 00.
QByteArray LittleEndian32(uint32_t value)
{
    QByteArray bytes;
    for (int i = 0; i < 4; ++i)
        bytes.append(char(value >> (8 * i)));
    return bytes;
}

// The size field holds the length without the pad byte: "odd" gives a size of 3 but takes 4 + 4 +
// 3 + 1 = 12 bytes. Without pad, an odd chunk simply ends after its payload.
QByteArray Chunk(const char* id, const QByteArray& payload, bool pad = true)
{
    QByteArray chunk = QByteArray(id) + LittleEndian32(uint32_t(payload.size())) + payload;
    if (pad && payload.size() % 2)
        chunk.append('\0');
    return chunk;
}

// The size covers the form name and the chunks, not the eight bytes before them. Around the
// 26-byte song the data chunk takes 34 bytes, the size is 38 and the file has 46.
QByteArray Riff(const char* form, const QByteArray& chunks)
{
    return "RIFF" + LittleEndian32(uint32_t(4 + chunks.size())) + form + chunks;
}

// A minimal format 0 file: one track holding only its end.
const QByteArray kSmallMidi = QByteArray("MThd\0\0\0\x06\0\0\0\x01\x01\xE0MTrk\0\0\0\x04\0\xFF\x2F\0", 26);

TEST(MciSongFileTest, FindsTheDataChunkOfAnRmidFile)
{
    const QByteArray odd = "odd";   // odd-sized chunk before the data: padded to even
    // The last case overwrites the RIFF size, at offset 4, with a value far beyond the file; the
    // data chunk is whole, so the song must still be found.
    const struct {
        const char* name;
        QByteArray file;
    } cases[] = {
        {"data first", Riff("RMID", Chunk("data", kSmallMidi))},
        {"after an odd chunk", Riff("RMID", Chunk("LIST", odd) + Chunk("data", kSmallMidi))},
        {"with a RIFF size too large", Riff("RMID", Chunk("data", kSmallMidi)).replace(4, 4, LittleEndian32(1u << 30))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A view into c.file, not a copy, so it is valid only as long as that array is unchanged.
        const std::optional<QByteArrayView> data = RmiFile::MidiData(c.file);
        ASSERT_TRUE(data.has_value());
        EXPECT_EQ(*data, kSmallMidi);
        EXPECT_EQ(MidiSongFile::Extract(c.file), kSmallMidi);
    }
}

TEST(MciSongFileTest, RefusesBrokenRmidFiles)
{
    // Only the last byte goes; the sizes stay, so the data chunk claims 26 bytes where 25 are
    // left.
    const QByteArray truncated = Riff("RMID", Chunk("data", kSmallMidi)).chopped(1);
    // In the case "chunk size past the end", offset 16 is the size of the LIST chunk: 12 bytes of
    // RIFF header and 4 of chunk name come before it. With 0xFFFFFFFF there, a 32-bit sum of
    // offset and size would wrap round.
    const struct {
        const char* name;
        QByteArray file;
    } cases[] = {
        {"empty", QByteArray()},
        {"bare RIFF", QByteArray("RIFF")},
        {"WAVE form", Riff("WAVE", Chunk("data", kSmallMidi))},
        {"no data chunk", Riff("RMID", Chunk("LIST", "info"))},
        {"data cut short", truncated},
        {"chunk size past the end", Riff("RMID", Chunk("LIST", "x", false)).replace(16, 4, LittleEndian32(0xFFFFFFFFu))},
        {"data is no MIDI file", Riff("RMID", Chunk("data", "not a song"))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(MidiSongFile::Extract(c.file).has_value());
    }
}

TEST(MciSongFileTest, ChecksTheStandardMidiHeader)
{
    EXPECT_EQ(MidiSongFile::Extract(kSmallMidi), kSmallMidi);
    // Each row replaces one field, and "at" is its offset in the 14-byte header or, at 14, the
    // name of the track chunk behind it. Numbers are big-endian here, unlike in RIFF: 00 00 10 00
    // claims a header of 4096 bytes in a file of 26.
    const struct {
        const char* name;
        qsizetype at;
        QByteArray bytes;
    } breakages[] = {
        {"magic", 0, "MThx"},
        {"header length 5", 4, QByteArray("\0\0\0\x05", 4)},
        {"header past the end", 4, QByteArray("\0\0\x10\0", 4)},
        {"format 3", 8, QByteArray("\0\x03", 2)},
        {"no tracks", 10, QByteArray("\0\0", 2)},
        {"no time division", 12, QByteArray("\0\0", 2)},
        {"no track chunk", 14, "MTrx"},
    };
    for (const auto& b : breakages) {
        SCOPED_TRACE(b.name);
        // A new copy each time, so that just one field is wrong in each case.
        QByteArray broken = kSmallMidi;
        broken.replace(b.at, b.bytes.size(), b.bytes);
        EXPECT_FALSE(MidiSongFile::Extract(broken).has_value());
    }
    // Twenty bytes end inside the track's chunk header, after its name and half of its size.
    EXPECT_FALSE(MidiSongFile::Extract(kSmallMidi.left(20)).has_value());
}

TEST(MciSongFileTest, LoadsOnlyTheSongOfAFile)
{
    QTemporaryDir folder;
    const auto write = [&](const char* name, const QByteArray& bytes) {
        QFile file(folder.filePath(QString::fromUtf8(name)));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    };
    // The wrapped song has chunks on both sides, and neither may show up in the result. On an
    // error the song must be empty as well.
    const struct {
        QString path;
        uint32_t error;
        QByteArray song;
    } cases[] = {
        {write("plain.mid", kSmallMidi), mci::kOk, kSmallMidi},
        {write("wrapped.rmi", Riff("RMID", Chunk("LIST", "odd") + Chunk("data", kSmallMidi) + Chunk("INFO", "x"))),
         mci::kOk, kSmallMidi},
        {write("broken.mid", kSmallMidi.chopped(1)), mci::kInvalidFile, {}},
        {folder.filePath(QStringLiteral("missing.mid")), mci::kFileNotFound, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const MidiSongFile::Loaded loaded = MidiSongFile::Load(c.path);
        EXPECT_EQ(loaded.error, c.error);
        EXPECT_EQ(loaded.song, c.song);
    }
}

}  // namespace
}  // namespace tk
