// Writes the theme song, a standard MIDI file (format 1) for General MIDI instruments: a celesta
// and music-box tune over a warm pad, pizzicato bass, a harp arpeggio, glockenspiel shimmers and
// light percussion, in F major at 92 beats a minute, 20 bars (about 52 s). It begins softly and
// ends on the tonic with a short tail, so that playing it again from the start sounds like a loop.
//
//   songgen <output.mid>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kTicksPerBeat = 480;
constexpr int kBeatsPerBar = 4;
constexpr int kBar = kTicksPerBeat * kBeatsPerBar;
constexpr int kTempoBpm = 92;
constexpr int kBars = 20;

// General MIDI programs (0-based) and the channels that play them.
constexpr int kCelesta = 8;
constexpr int kMusicBox = 10;
constexpr int kPizzicato = 45;
constexpr int kHarp = 46;
constexpr int kWarmPad = 89;
constexpr int kGlockenspiel = 9;
constexpr int kDrumChannel = 9;

// Drum keys of the General MIDI percussion map.
constexpr int kKick = 36;
constexpr int kShaker = 82;
constexpr int kTriangle = 81;

struct Event {
    int tick = 0;
    int order = 0;   // note-offs before note-ons at the same tick
    std::vector<uint8_t> bytes;
};

class Track {
public:
    explicit Track(std::string name) : name_(std::move(name)) {}

    void Add(int tick, int order, std::vector<uint8_t> bytes) { events_.push_back({tick, order, std::move(bytes)}); }

    void Note(int channel, int tick, int length, int key, int velocity)
    {
        Add(tick, 1, {uint8_t(0x90 | channel), uint8_t(key), uint8_t(velocity)});
        Add(tick + length, 0, {uint8_t(0x80 | channel), uint8_t(key), 0});
    }

    void Control(int channel, int tick, int controller, int value)
    {
        Add(tick, 0, {uint8_t(0xB0 | channel), uint8_t(controller), uint8_t(value)});
    }

    void Program(int channel, int tick, int program) { Add(tick, 0, {uint8_t(0xC0 | channel), uint8_t(program)}); }

    // Volume, pan, reverb and chorus, then the instrument.
    void Setup(int channel, int program, int volume, int pan, int reverb, int chorus)
    {
        Control(channel, 0, 7, volume);
        Control(channel, 0, 10, pan);
        Control(channel, 0, 91, reverb);
        Control(channel, 0, 93, chorus);
        if (program >= 0)
            Program(channel, 0, program);
    }

    std::vector<uint8_t> Chunk(int endTick) const
    {
        std::vector<Event> sorted = events_;
        std::stable_sort(sorted.begin(), sorted.end(), [](const Event& a, const Event& b) {
            return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
        });
        std::vector<uint8_t> body;
        AppendMeta(body, 0, 0x03, std::vector<uint8_t>(name_.begin(), name_.end()));
        int now = 0;
        for (const Event& event : sorted) {
            AppendNumber(body, event.tick - now);
            body.insert(body.end(), event.bytes.begin(), event.bytes.end());
            now = event.tick;
        }
        AppendMeta(body, std::max(0, endTick - now), 0x2F, {});

        std::vector<uint8_t> chunk = {'M', 'T', 'r', 'k'};
        AppendBigEndian(chunk, body.size(), 4);
        chunk.insert(chunk.end(), body.begin(), body.end());
        return chunk;
    }

    static void AppendBigEndian(std::vector<uint8_t>& out, uint32_t value, int bytes)
    {
        for (int shift = (bytes - 1) * 8; shift >= 0; shift -= 8)
            out.push_back(uint8_t(value >> shift));
    }

private:
    static void AppendNumber(std::vector<uint8_t>& out, uint32_t value)
    {
        uint8_t groups[5];
        int count = 0;
        do {
            groups[count++] = value & 0x7F;
            value >>= 7;
        } while (value != 0);
        while (count > 1)
            out.push_back(groups[--count] | 0x80);
        out.push_back(groups[0]);
    }

    static void AppendMeta(std::vector<uint8_t>& out, int delta, uint8_t type, const std::vector<uint8_t>& data)
    {
        AppendNumber(out, delta);
        out.push_back(0xFF);
        out.push_back(type);
        AppendNumber(out, data.size());
        out.insert(out.end(), data.begin(), data.end());
    }

    std::string name_;
    std::vector<Event> events_;
};

// A chord of the harmony: bass root and the pad's and arpeggio's tones.
struct Chord {
    int root;                 // bass key
    int fifth;                // bass key a fifth (or so) above
    std::vector<int> pad;     // four tones for the pad
    std::vector<int> arpeggio;  // four tones, low to high, for the broken chord
};

const Chord kF = {41, 48, {53, 57, 60, 64}, {65, 69, 72, 76}};     // Fmaj7
const Chord kAm = {45, 52, {52, 55, 57, 60}, {64, 67, 69, 72}};    // Am7
const Chord kBb = {46, 53, {50, 53, 57, 58}, {62, 65, 69, 70}};    // Bbmaj7
const Chord kC = {48, 43, {52, 55, 58, 60}, {60, 64, 67, 70}};     // C7
const Chord kDm = {50, 45, {53, 57, 60, 62}, {62, 65, 69, 72}};    // Dm7
const Chord kGm = {43, 50, {53, 55, 58, 62}, {62, 65, 67, 70}};    // Gm7
const Chord kCsus = {48, 43, {53, 55, 58, 60}, {60, 65, 67, 70}};  // C7sus4

// One chord per bar.
const std::vector<const Chord*> kHarmony = {
    &kF, &kF,                                             // intro
    &kF, &kAm, &kBb, &kC, &kDm, &kGm, &kBb, &kCsus,       // first theme
    &kBb, &kC, &kAm, &kDm, &kGm, &kC, &kBb, &kCsus,       // second theme
    &kF, &kF,                                             // close
};

// The tune: (bar, beat in eighths, length in eighths, key). Bars count from 0.
struct MelodyNote {
    int bar;
    int eighth;
    int eighths;
    int key;
};

const std::vector<MelodyNote> kFirstTheme = {
    {2, 0, 3, 81}, {2, 3, 1, 79}, {2, 4, 2, 77}, {2, 6, 2, 84},
    {3, 0, 5, 88}, {3, 5, 1, 86}, {3, 6, 2, 84},
    {4, 0, 3, 86}, {4, 3, 1, 84}, {4, 4, 2, 82}, {4, 6, 2, 77},
    {5, 0, 4, 79}, {5, 4, 2, 81}, {5, 6, 2, 82},
    {6, 0, 3, 81}, {6, 3, 1, 79}, {6, 4, 2, 77}, {6, 6, 2, 86},
    {7, 0, 3, 84}, {7, 3, 1, 82}, {7, 4, 2, 81}, {7, 6, 2, 79},
    {8, 0, 2, 77}, {8, 2, 2, 79}, {8, 4, 2, 81}, {8, 6, 2, 86},
    {9, 0, 6, 84},
};

const std::vector<MelodyNote> kSecondTheme = {
    {10, 0, 1, 86}, {10, 1, 1, 89}, {10, 2, 2, 86}, {10, 4, 2, 84}, {10, 6, 2, 81},
    {11, 0, 3, 82}, {11, 3, 1, 81}, {11, 4, 2, 79}, {11, 6, 2, 84},
    {12, 0, 3, 88}, {12, 3, 1, 86}, {12, 4, 2, 84}, {12, 6, 2, 79},
    {13, 0, 4, 81}, {13, 4, 2, 86}, {13, 6, 2, 89},
    {14, 0, 3, 89}, {14, 3, 1, 88}, {14, 4, 2, 86}, {14, 6, 2, 82},
    {15, 0, 3, 84}, {15, 3, 1, 82}, {15, 4, 2, 81}, {15, 6, 2, 79},
    {16, 0, 3, 81}, {16, 3, 1, 79}, {16, 4, 2, 77}, {16, 6, 2, 82},
    {17, 0, 4, 79}, {17, 4, 2, 81}, {17, 6, 2, 79},
    {18, 0, 8, 77},
};

// Little sparkles of the music box answering the tune at the ends of phrases.
const std::vector<MelodyNote> kEchoes = {
    {5, 4, 1, 91}, {5, 5, 1, 89}, {5, 6, 2, 86},
    {9, 4, 1, 96}, {9, 5, 1, 93}, {9, 6, 2, 89},
    {13, 0, 1, 93}, {13, 1, 1, 89}, {13, 2, 2, 88},
    {17, 4, 1, 91}, {17, 5, 1, 89}, {17, 6, 2, 84},
};

int At(int bar, int eighth) { return bar * kBar + eighth * kTicksPerBeat / 2; }

void AddTune(Track& track, int channel, const std::vector<MelodyNote>& notes, int velocity)
{
    for (const MelodyNote& note : notes) {
        // Slightly detached, a little accent on the first of each bar.
        const int length = note.eighths * kTicksPerBeat / 2 - 20;
        track.Note(channel, At(note.bar, note.eighth), length, note.key, velocity + (note.eighth == 0 ? 8 : 0));
    }
}

Track MakeCelesta()
{
    Track track("Celesta");
    track.Setup(0, kCelesta, 124, 60, 90, 30);
    AddTune(track, 0, kFirstTheme, 88);
    AddTune(track, 0, kSecondTheme, 84);
    return track;
}

Track MakeMusicBox()
{
    Track track("Music Box");
    track.Setup(1, kMusicBox, 100, 78, 100, 20);
    // In the second theme the music box sings the tune an octave up, softly.
    std::vector<MelodyNote> doubled = kSecondTheme;
    for (MelodyNote& note : doubled)
        note.key += 12;
    AddTune(track, 1, doubled, 52);
    AddTune(track, 1, kEchoes, 60);
    // A twinkle over the intro and the close.
    for (int bar : {0, 1, 19}) {
        const Chord& chord = *kHarmony[bar];
        for (int i = 0; i < 4; ++i)
            track.Note(1, At(bar, 4 + i), kTicksPerBeat, chord.arpeggio[i] + 12, 56 - 4 * i);
    }
    return track;
}

Track MakePad()
{
    Track track("Pad");
    track.Setup(2, kWarmPad, 52, 64, 110, 60);
    for (int bar = 0; bar < kBars; ++bar) {
        const int length = (bar == kBars - 1) ? 3 * kTicksPerBeat : kBar - 10;
        const int velocity = (bar < 2) ? 40 + 8 * bar : (bar == kBars - 1 ? 44 : 58);
        for (int key : kHarmony[bar]->pad)
            track.Note(2, bar * kBar, length, key, velocity);
    }
    return track;
}

Track MakeBass()
{
    Track track("Pizzicato Bass");
    track.Setup(3, kPizzicato, 80, 56, 60, 0);
    for (int bar = 2; bar < kBars - 1; ++bar) {
        const Chord& chord = *kHarmony[bar];
        track.Note(3, At(bar, 0), kTicksPerBeat, chord.root, 92);
        track.Note(3, At(bar, 3), kTicksPerBeat / 2, chord.fifth, 64);
        track.Note(3, At(bar, 4), kTicksPerBeat, chord.root + 12, 76);
        track.Note(3, At(bar, 6), kTicksPerBeat / 2, chord.fifth, 60);
        track.Note(3, At(bar, 7), kTicksPerBeat / 2, chord.root, 66);
    }
    track.Note(3, At(kBars - 1, 0), kTicksPerBeat * 2, 41, 84);
    return track;
}

Track MakeHarp()
{
    Track track("Harp");
    track.Setup(4, kHarp, 78, 40, 90, 10);
    for (int bar = 2; bar < kBars - 1; ++bar) {
        const std::vector<int>& tones = kHarmony[bar]->arpeggio;
        const int pattern[8] = {0, 1, 2, 3, 2, 1, 2, 1};
        for (int eighth = 0; eighth < 8; ++eighth)
            track.Note(4, At(bar, eighth), kTicksPerBeat - 30, tones[pattern[eighth]] - 12,
                       eighth == 0 ? 58 : 44);
    }
    return track;
}

Track MakeDrums()
{
    Track track("Percussion");
    track.Setup(kDrumChannel, -1, 84, 64, 70, 0);
    for (int bar = 2; bar < kBars - 1; ++bar) {
        track.Note(kDrumChannel, At(bar, 0), 120, kKick, 52);
        track.Note(kDrumChannel, At(bar, 4), 120, kKick, 34);
        for (int eighth = 0; eighth < 8; ++eighth)
            track.Note(kDrumChannel, At(bar, eighth), 60, kShaker, eighth % 2 == 0 ? 36 : 24);
        if ((bar - 2) % 4 == 0)
            track.Note(kDrumChannel, At(bar, 0), 240, kTriangle, 54);
    }
    return track;
}

// A rising shimmer of the glockenspiel where a section begins. (The General MIDI bell tree would
// do, but its voices ring on, inaudibly, for most of a minute and hold the song's end back.)
Track MakeSparkles()
{
    Track track("Sparkles");
    track.Setup(5, kGlockenspiel, 100, 90, 110, 40);
    for (int bar : {0, 10, 19}) {
        const std::vector<int>& tones = kHarmony[bar]->arpeggio;
        for (int i = 0; i < 8; ++i)
            track.Note(5, bar * kBar + i * kTicksPerBeat / 4, kTicksPerBeat / 2, tones[i % 4] + 12 * (1 + i / 4),
                       54 - 3 * i);
    }
    return track;
}

Track MakeConductor()
{
    Track track("Serka's Theme");
    const uint32_t microsPerBeat = 60'000'000 / kTempoBpm;
    track.Add(0, 0, {0xFF, 0x58, 4, 4, 2, 24, 8});   // 4/4
    track.Add(0, 0, {0xFF, 0x59, 2, 0xFF, 0});       // one flat: F major
    track.Add(0, 0, {0xFF, 0x51, 3, uint8_t(microsPerBeat >> 16), uint8_t(microsPerBeat >> 8),
                     uint8_t(microsPerBeat)});
    return track;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: songgen <output.mid>\n");
        return 2;
    }
    // The last chord rings out to the end of the last bar.
    const int endTick = kBars * kBar;
    const std::vector<Track> tracks = {MakeConductor(), MakeCelesta(), MakeMusicBox(), MakePad(),
                                       MakeBass(), MakeHarp(), MakeDrums(), MakeSparkles()};

    std::vector<uint8_t> file = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1};
    Track::AppendBigEndian(file, tracks.size(), 2);
    Track::AppendBigEndian(file, kTicksPerBeat, 2);
    for (const Track& track : tracks) {
        const std::vector<uint8_t> chunk = track.Chunk(endTick);
        file.insert(file.end(), chunk.begin(), chunk.end());
    }

    std::ofstream out(argv[1], std::ios::binary);
    out.write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
    if (!out) {
        std::fprintf(stderr, "songgen: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
