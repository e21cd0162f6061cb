#pragma once
// The structure of a standard MIDI file, walked to its end before the sequencer sees it: the header,
// every track chunk and every event inside its track. FluidSynth's own reader trusts lengths and
// can loop for ever on a broken file, so only a song that passes here is handed to it.
//
// Accepted: a header of exactly 6 bytes with format 0 (one track), 1 or 2, 1 to 128 tracks and a
// division in ticks per quarter note; then that many "MTrk" chunks, each inside the file, whose
// events (channel messages with running status, sysex "F0" and meta events with lengths as
// variable-length quantities) stay inside the track and end with the end-of-track event. Bytes
// after the last track are ignored. Refused as well, since the sequencer does not play them: SMPTE
// divisions, "F7" escapes, system messages, data bytes of 0x80 and above, running status after a
// sysex or meta event, meta events of the wrong length, a tempo of 0, and a track longer than a
// signed 32-bit tick count.

#include <cstdint>

#include <QByteArrayView>

namespace tk {

class MidiStructure {
public:
    enum class Fault {
        None,
        Header,            // no "MThd" chunk of 6 bytes at the start
        Format,            // not format 0, 1 or 2
        TrackCount,        // no track, more than 128, or format 0 with more than one
        Division,          // 0, or SMPTE frames
        MissingTrack,      // fewer "MTrk" chunks than the header counts, or another chunk among them
        ChunkPastEnd,      // a track chunk longer than what is left of the file
        EventPastEnd,      // an event (its delta time, status, data or length) runs past its track
        DeltaTime,         // a variable-length quantity of more than 4 bytes
        NoRunningStatus,   // a data byte where a status byte is needed
        DataByte,          // a channel message's data byte of 0x80 or above
        UnsupportedStatus, // F1 to FE but FF: escapes and system messages
        MetaEvent,         // a meta type of 0x80 or above, a known meta of the wrong length, tempo 0
        NoEndOfTrack,      // the track ends without its end-of-track event
        TooLong,           // a track longer than 2^31 - 1 ticks
    };

    struct Verdict {
        Fault fault = Fault::None;
        qsizetype offset = 0;   // where the fault lies in the file
        int tracks = 0;
        int64_t lengthInTicks = 0;   // of the longest track

        bool Accepted() const { return fault == Fault::None; }
    };

    static Verdict Check(QByteArrayView file);
};

}  // namespace tk
