/*
 * Walks a MIDI file once, without building anything from it, and reports the first fault with its
 * offset. Check validates the header and steps from chunk to chunk; a fresh TrackReader walks the
 * events of each track. The reader moves a single position forward and tests what is left before
 * each step, so neither a false length nor a missing end can carry it out of its chunk.
 */
#include "toolkit/sound/midi_structure.h"

#include <algorithm>
#include <limits>
#include <optional>

#include <QtEndian>

namespace tk {
namespace {

using Fault = MidiStructure::Fault;

constexpr qsizetype kHeaderSize = 14;      // "MThd", length 6, format, tracks, division
constexpr qsizetype kChunkHeaderSize = 8;  // id, big-endian length
constexpr uint32_t kMaxTracks = 128;       // what the sequencer holds
constexpr int64_t kMaxTicks = std::numeric_limits<int32_t>::max();

constexpr uint8_t kSysEx = 0xF0;
constexpr uint8_t kMeta = 0xFF;
constexpr uint8_t kEndOfTrack = 0x2F;
constexpr uint8_t kSetTempo = 0x51;

// Neither this nor DoubleWord checks bounds: the caller makes sure that the bytes are there.
uint32_t Word(QByteArrayView bytes, qsizetype at) { return qFromBigEndian<quint16>(bytes.data() + at); }

uint32_t DoubleWord(QByteArrayView bytes, qsizetype at) { return qFromBigEndian<quint32>(bytes.data() + at); }

// The length that a known meta type must have, or nothing for the types of any length.
std::optional<uint32_t> MetaLength(uint8_t type)
{
    switch (type) {
    case kEndOfTrack: return 0;
    case kSetTempo: return 3;
    case 0x54: return 5;   // SMPTE offset
    case 0x58: return 4;   // time signature
    case 0x59: return 2;   // key signature
    default: return std::nullopt;
    }
}

// Reads the events of one track chunk; every read stays inside the track.
class TrackReader {
public:
    // `offsetInFile` is where the track's events begin in the file; it turns positions in the
    // track into file offsets.
    TrackReader(QByteArrayView track, qsizetype offsetInFile) : track_(track), offsetInFile_(offsetInFile) {}

    Fault Read()
    {
        // Ends on any input, as each round takes at least the one byte of a delta time.
        while (true) {
            // Faults are reported at the start of the event, its delta time, not at the offending
            // byte.
            eventStart_ = at_;
            // Running out between two events is a missing end of track; running out inside one is
            // EventPastEnd.
            if (at_ == track_.size())
                return Fault::NoEndOfTrack;
            uint32_t delta = 0;
            if (const Fault fault = ReadQuantity(delta); fault != Fault::None)
                return fault;
            // A delta is at most 268435455 and the sum is checked after each one, so 64 bits
            // cannot overflow.
            ticks_ += delta;
            if (ticks_ > kMaxTicks)
                return Fault::TooLong;
            bool endOfTrack = false;
            if (const Fault fault = ReadEvent(endOfTrack); fault != Fault::None)
                return fault;
            if (endOfTrack)
                return Fault::None;   // whatever follows inside the chunk is not read
        }
    }

    int64_t Ticks() const { return ticks_; }
    qsizetype FaultOffset() const { return offsetInFile_ + eventStart_; }

private:
    Fault ReadEvent(bool& endOfTrack)
    {
        uint8_t status = 0;
        if (!Peek(status))
            return Fault::EventPastEnd;
        // Under running status the byte is already the first data byte, so it is not consumed.
        // After 90 3C 40, the event 3E 40 is read as 90 3E 40.
        if (status < 0x80) {
            if (runningStatus_ == 0)
                return Fault::NoRunningStatus;
            status = runningStatus_;
        } else {
            ++at_;
        }
        if (status < kSysEx) {
            runningStatus_ = status;
            return ReadChannelData(status);
        }
        runningStatus_ = 0;   // sysex and meta events cancel running status
        if (status == kSysEx)
            return SkipData();
        if (status == kMeta)
            return ReadMeta(endOfTrack);
        // F7 ends here too, as do the other system messages.
        return Fault::UnsupportedStatus;
    }

    Fault ReadChannelData(uint8_t status)
    {
        const uint8_t kind = status & 0xF0;
        // Program change (C0) and channel pressure (D0) carry one data byte, the other channel
        // messages two.
        const int count = (kind == 0xC0 || kind == 0xD0) ? 1 : 2;
        for (int i = 0; i < count; ++i) {
            uint8_t data = 0;
            if (!Peek(data))
                return Fault::EventPastEnd;
            if (data >= 0x80)
                return Fault::DataByte;
            ++at_;
        }
        return Fault::None;
    }

    Fault ReadMeta(bool& endOfTrack)
    {
        uint8_t type = 0;
        if (!Peek(type))
            return Fault::EventPastEnd;
        if (type >= 0x80)
            return Fault::MetaEvent;
        ++at_;
        uint32_t length = 0;
        if (const Fault fault = ReadQuantity(length); fault != Fault::None)
            return fault;
        if (const std::optional<uint32_t> required = MetaLength(type); required && length != *required)
            return Fault::MetaEvent;
        // Compared with what is left rather than added to at_, so a huge length cannot wrap. The
        // cast fits, since a track's size came from a 32-bit field.
        if (length > uint32_t(track_.size() - at_))
            return Fault::EventPastEnd;
        // The slice is in range: a tempo event has just been held to three bytes, and those bytes
        // lie inside the track.
        if (type == kSetTempo && track_.sliced(at_, 3) == QByteArrayView("\0\0\0", 3))
            return Fault::MetaEvent;
        at_ += length;
        endOfTrack = type == kEndOfTrack;
        return Fault::None;
    }

    // A length as a variable-length quantity, then that many bytes.
    Fault SkipData()
    {
        uint32_t length = 0;
        if (const Fault fault = ReadQuantity(length); fault != Fault::None)
            return fault;
        if (length > uint32_t(track_.size() - at_))
            return Fault::EventPastEnd;
        at_ += length;
        return Fault::None;
    }

    // Seven bits a byte, most significant first, the last byte without its top bit; at most four.
    Fault ReadQuantity(uint32_t& value)
    {
        value = 0;
        for (int i = 0; i < 4; ++i) {
            uint8_t byte = 0;
            if (!Peek(byte))
                return Fault::EventPastEnd;
            ++at_;
            // 81 48 gives (1 << 7) | 0x48 = 200.
            value = (value << 7) | (byte & 0x7F);
            if (byte < 0x80)
                return Fault::None;
        }
        // The fourth byte still had its top bit set. Lengths are read here as well, so they too
        // fail as DeltaTime.
        return Fault::DeltaTime;
    }

    bool Peek(uint8_t& byte) const
    {
        if (at_ >= track_.size())
            return false;
        byte = uint8_t(track_[at_]);
        return true;
    }

    QByteArrayView track_;
    qsizetype offsetInFile_ = 0;
    qsizetype at_ = 0;
    qsizetype eventStart_ = 0;
    // 0 stands for none, as a real status has its top bit set. Each track gets its own reader, so
    // no status carries over from the track before.
    uint8_t runningStatus_ = 0;
    int64_t ticks_ = 0;
};

}  // namespace

MidiStructure::Verdict MidiStructure::Check(QByteArrayView file)
{
    Verdict verdict;
    // Returns the verdict with the fault filled in; the track count and length found so far stay
    // in it.
    const auto refuse = [&verdict](Fault fault, qsizetype offset) {
        verdict.fault = fault;
        verdict.offset = offset;
        return verdict;
    };
    // The size is tested first, which also covers the header reads below.
    if (file.size() < kHeaderSize || !file.startsWith("MThd") || DoubleWord(file, 4) != 6)
        return refuse(Fault::Header, 0);
    const uint32_t format = Word(file, 8);
    const uint32_t tracks = Word(file, 10);
    const uint32_t division = Word(file, 12);
    if (format > 2)
        return refuse(Fault::Format, 8);
    if (tracks == 0 || tracks > kMaxTracks || (format == 0 && tracks != 1))
        return refuse(Fault::TrackCount, 10);
    // The top bit marks a division in SMPTE frames.
    if (division == 0 || (division & 0x8000) != 0)
        return refuse(Fault::Division, 12);
    verdict.tracks = int(tracks);

    qsizetype at = kHeaderSize;
    for (uint32_t i = 0; i < tracks; ++i) {
        // `at` never passes the end of the file, so the difference is not negative. A file that
        // ends early and a foreign chunk give the same fault.
        if (file.size() - at < kChunkHeaderSize || file.sliced(at, 4) != QByteArrayView("MTrk"))
            return refuse(Fault::MissingTrack, at);
        const uint32_t length = DoubleWord(file, at + 4);
        const qsizetype body = at + kChunkHeaderSize;
        // The body must fit before it is sliced: with 50 bytes left, a length of 51 is refused at
        // the chunk's start.
        if (length > uint64_t(file.size() - body))
            return refuse(Fault::ChunkPastEnd, at);
        TrackReader track(file.sliced(body, length), body);
        if (const Fault fault = track.Read(); fault != Fault::None)
            return refuse(fault, track.FaultOffset());
        verdict.lengthInTicks = std::max(verdict.lengthInTicks, track.Ticks());
        // Goes by the chunk's length, not by where the reader stopped, so bytes behind an
        // end-of-track event are skipped. A first track of 100 bytes puts the next chunk at 14 + 8
        // + 100 = 122.
        at = body + length;
    }
    return verdict;
}

}  // namespace tk
