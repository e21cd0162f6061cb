/*
 * Builds small MIDI files byte by byte and checks the verdict that MidiStructure::Check gives on
 * them. BigEndian makes the number fields, Header and Track wrap them into chunks, and Song joins
 * a format 0 header with one track. Two tables drive the tests: accepted files carry the expected
 * track count and length in ticks, refused ones the fault and the byte offset where it must be
 * reported. These offsets rest on the layout the helpers write, so a change in their byte counts
 * moves them. One further test reads a real song from the source tree.
 */
#include "toolkit/sound/midi_structure.h"

#include <QByteArray>
#include <QFile>

#include <gtest/gtest.h>

namespace tk {
namespace {

using Fault = MidiStructure::Fault;

// Takes the lowest bytes of the value, highest first: BigEndian(480, 2) gives 01 E0.
QByteArray BigEndian(uint32_t value, int bytes)
{
    QByteArray out;
    for (int i = bytes - 1; i >= 0; --i)
        out.append(char(value >> (8 * i)));
    return out;
}

// Always states a length of 6, the size of the three fields, so the header is 14 bytes long with
// the format at offset 8, the track count at 10 and the division at 12.
QByteArray Header(uint32_t format, uint32_t tracks, uint32_t division = 480)
{
    return "MThd" + BigEndian(6, 4) + BigEndian(format, 2) + BigEndian(tracks, 2) + BigEndian(division, 2);
}

// States the true length, so a case that needs a wrong one spells out the chunk itself or cuts the
// finished bytes.
QByteArray Track(const QByteArray& events)
{
    return "MTrk" + BigEndian(uint32_t(events.size()), 4) + events;
}

// Takes ints because a braced constant above 0x7F does not fit a signed char without a narrowing
// error.
QByteArray Bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int value : values)
        out.append(char(value));
    return out;
}

// Delta time 0, then the meta event FF 2F with length 0, which ends a track.
const QByteArray kEnd = Bytes({0x00, 0xFF, 0x2F, 0x00});
// Program change, a note on, and the note off under running status, 480 ticks later.
const QByteArray kNotes = Bytes({0x00, 0xC0, 0x08, 0x00, 0x90, 0x3C, 0x64, 0x83, 0x60, 0x3C, 0x00});

QByteArray Song(const QByteArray& events) { return Header(0, 1) + Track(events); }

TEST(MidiStructureTest, AcceptsWellFormedSongsAndMeasuresTheirLength)
{
    // Delta times hold seven bits a byte: 83 60 is 3 * 128 + 96 = 480 ticks, 81 00 is 128, and FF
    // FF FF 7F is 0x0FFFFFFF, the largest that four bytes can hold. With several tracks the
    // expected length is that of the longest, not the sum. 128 tracks are the upper bound; 129 are
    // refused further down.
    const struct {
        const char* name;
        QByteArray file;
        int tracks;
        int64_t ticks;
    } cases[] = {
        {"only the end", Song(kEnd), 1, 0},
        {"running status", Song(kNotes + kEnd), 1, 480},
        {"sysex and text of any length", Song(Bytes({0x00, 0xF0, 0x05, 0x7E, 0x7F, 0x09, 0x01, 0xF7,
                                                     0x81, 0x00, 0xFF, 0x01, 0x00}) + kEnd), 1, 128},
        {"a delta time of four bytes", Song(Bytes({0xFF, 0xFF, 0xFF, 0x7F, 0xFF, 0x2F, 0x00})), 1, 0x0FFFFFFF},
        {"format 1, the longest track counts", Header(1, 2) + Track(kEnd) + Track(kNotes + kEnd), 2, 480},
        {"format 2", Header(2, 1) + Track(kEnd), 1, 0},
        {"bytes after the end of track and after the last track",
         Header(0, 1) + Track(kEnd + "xyz") + "trailing", 1, 0},
        {"128 tracks", Header(1, 128) + Track(kEnd).repeated(128), 128, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const MidiStructure::Verdict verdict = MidiStructure::Check(c.file);
        EXPECT_TRUE(verdict.Accepted()) << int(verdict.fault) << " at " << verdict.offset;
        EXPECT_EQ(verdict.tracks, c.tracks);
        EXPECT_EQ(verdict.lengthInTicks, c.ticks);
    }
}

TEST(MidiStructureTest, AcceptsTheThemeSong)
{
    // The test needs SELKA_SOURCE_DIR to name the source tree; without it the path would start at
    // the root.
    QFile theme(QString::fromLocal8Bit(qgetenv("SELKA_SOURCE_DIR")) + QStringLiteral("/resources/song/セルカのテーマ.mid"));
    ASSERT_TRUE(theme.open(QIODevice::ReadOnly)) << theme.fileName().toStdString();
    const MidiStructure::Verdict verdict = MidiStructure::Check(theme.readAll());
    EXPECT_TRUE(verdict.Accepted()) << int(verdict.fault) << " at " << verdict.offset;
    EXPECT_EQ(verdict.tracks, 8);
    EXPECT_GT(verdict.lengthInTicks, 480 * 4 * 8);
}

TEST(MidiStructureTest, RefusesEachFaultWhereItLies)
{
    // The header's 14 bytes and the track chunk's 8 come before the first event. A fault in an
    // event is reported at its delta time, where the event starts, not at the byte that is wrong.
    const qsizetype firstEvent = 22;
    // A second chunk after Track(kEnd) starts at 14 + 8 + 4 = 26. Eight delta times of 268435455
    // add up to 2147483640, still within 2^31 - 1, so the ninth event, 8 * 7 bytes on, is the one
    // refused. The note cut at its track's end has the wanted byte right behind the chunk, so the
    // check must stop at the stated track length and not at the end of the file.
    const struct {
        const char* name;
        QByteArray file;
        Fault fault;
        qsizetype offset;
    } cases[] = {
        // A track of length 0 followed by bytes: FluidSynth's reader loops on it for ever.
        {"the 30 bytes that hung the player", QByteArray::fromHex("4d546864" "00000006" "0000" "0002" "01e0" "4d54726b" "00000000" "0000ffff" "fffffffc"),
         Fault::TrackCount, 10},
        {"the same as format 1", QByteArray::fromHex("4d546864" "00000006" "0001" "0002" "01e0" "4d54726b" "00000000" "0000ffff" "fffffffc"),
         Fault::NoEndOfTrack, firstEvent},
        {"empty", QByteArray(), Fault::Header, 0},
        {"no MThd", "MThx" + Header(0, 1).mid(4) + Track(kEnd), Fault::Header, 0},
        {"header of 7 bytes", "MThd" + BigEndian(7, 4) + Header(0, 1).mid(8) + '\0' + Track(kEnd), Fault::Header, 0},
        {"cut header", Header(0, 1).left(13), Fault::Header, 0},
        {"format 3", Header(3, 1) + Track(kEnd), Fault::Format, 8},
        {"no track", Header(1, 0), Fault::TrackCount, 10},
        {"129 tracks", Header(1, 129) + Track(kEnd).repeated(129), Fault::TrackCount, 10},
        {"division 0", Header(0, 1, 0) + Track(kEnd), Fault::Division, 12},
        {"SMPTE division", Header(0, 1, 0xE728) + Track(kEnd), Fault::Division, 12},
        {"one track of two", Header(1, 2) + Track(kEnd), Fault::MissingTrack, 26},
        {"another chunk among the tracks", Header(1, 2) + Track(kEnd) + "XTRA" + BigEndian(0, 4) + Track(kEnd),
         Fault::MissingTrack, 26},
        {"track past the end", Header(0, 1) + Track(kEnd).chopped(1), Fault::ChunkPastEnd, 14},
        {"track length 2^32 - 1", Header(0, 1) + "MTrk" + BigEndian(0xFFFFFFFF, 4) + kEnd, Fault::ChunkPastEnd, 14},
        {"no end of track", Song(kNotes), Fault::NoEndOfTrack, firstEvent + kNotes.size()},
        {"empty track", Song(QByteArray()), Fault::NoEndOfTrack, firstEvent},
        {"end of track cut", Song(kEnd.chopped(1)), Fault::EventPastEnd, firstEvent},
        {"note cut at the track's end", Song(Bytes({0x00, 0x90, 0x3C})) + Bytes({0x64}) + kEnd,
         Fault::EventPastEnd, firstEvent},
        {"delta time of five bytes", Song(Bytes({0x81, 0x81, 0x81, 0x81, 0x01}) + kEnd), Fault::DeltaTime, firstEvent},
        {"delta time cut", Song(Bytes({0x81})), Fault::EventPastEnd, firstEvent},
        {"data byte without a status", Song(Bytes({0x00, 0x3C, 0x64}) + kEnd), Fault::NoRunningStatus, firstEvent},
        {"running status after a meta event",
         Song(Bytes({0x00, 0x90, 0x3C, 0x64, 0x00, 0xFF, 0x01, 0x00, 0x00, 0x3C, 0x00}) + kEnd), Fault::NoRunningStatus,
         firstEvent + 8},
        {"data byte with its top bit", Song(Bytes({0x00, 0x90, 0x3C, 0x90, 0x3C, 0x00}) + kEnd), Fault::DataByte,
         firstEvent},
        {"sysex past the track", Song(Bytes({0x00, 0xF0, 0x7F, 0x01}) + kEnd), Fault::EventPastEnd, firstEvent},
        {"escape F7", Song(Bytes({0x00, 0xF7, 0x01, 0xF8}) + kEnd), Fault::UnsupportedStatus, firstEvent},
        {"system message", Song(Bytes({0x00, 0xF8}) + kEnd), Fault::UnsupportedStatus, firstEvent},
        {"meta past the track", Song(Bytes({0x00, 0xFF, 0x01, 0x40, 0x41}) + kEnd), Fault::EventPastEnd, firstEvent},
        {"meta type with its top bit", Song(Bytes({0x00, 0xFF, 0x81, 0x00}) + kEnd), Fault::MetaEvent, firstEvent},
        {"end of track with data", Song(Bytes({0x00, 0xFF, 0x2F, 0x01, 0x00})), Fault::MetaEvent, firstEvent},
        {"tempo of 2 bytes", Song(Bytes({0x00, 0xFF, 0x51, 0x02, 0x07, 0xA1}) + kEnd), Fault::MetaEvent, firstEvent},
        {"tempo 0", Song(Bytes({0x00, 0xFF, 0x51, 0x03, 0x00, 0x00, 0x00}) + kEnd), Fault::MetaEvent, firstEvent},
        {"time signature of 3 bytes", Song(Bytes({0x00, 0xFF, 0x58, 0x03, 0x04, 0x02, 0x18}) + kEnd),
         Fault::MetaEvent, firstEvent},
        {"longer than 2^31 - 1 ticks", Song(Bytes({0xFF, 0xFF, 0xFF, 0x7F, 0x90, 0x3C, 0x64}).repeated(9) + kEnd),
         Fault::TooLong, firstEvent + 8 * 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const MidiStructure::Verdict verdict = MidiStructure::Check(c.file);
        EXPECT_EQ(verdict.fault, c.fault);
        EXPECT_EQ(verdict.offset, c.offset);
    }
}

}  // namespace
}  // namespace tk
