/*
 * Checks the RIFF header, then walks the chunks up to the first "data" chunk, filling a WaveImage
 * on the way. The format must come before the data, since it gives the frame size that the data is
 * cut to. Nothing is copied: samples points into the caller's image, which must outlive the
 * result.
 */
#include "toolkit/sound/wave_image.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace tk {
namespace {

constexpr qsizetype kRiffHeaderSize = 12;   // "RIFF", size, "WAVE"
constexpr qsizetype kChunkHeaderSize = 8;   // id, size
constexpr qsizetype kPcmFormatSize = 16;
constexpr quint16 kPcmFormatTag = 1;

bool HasId(const char* at, const char* id)
{
    return std::memcmp(at, id, 4) == 0;
}

quint16 Word(const char* at)
{
    return qFromLittleEndian<quint16>(at);
}

quint32 DoubleWord(const char* at)
{
    return qFromLittleEndian<quint32>(at);
}

// May leave some fields of wave set when it returns false; Parse then drops the whole object.
bool ReadFormat(const char* chunk, qsizetype size, WaveImage& wave)
{
    if (size < kPcmFormatSize || Word(chunk) != kPcmFormatTag)
        return false;
    wave.channels = Word(chunk + 2);
    const quint32 rate = DoubleWord(chunk + 4);
    const int blockAlign = Word(chunk + 12);
    wave.bitsPerSample = Word(chunk + 14);
    if (wave.channels < 1 || wave.channels > 2 || rate == 0 || rate > 192000)
        return false;
    if (wave.bitsPerSample != 8 && wave.bitsPerSample != 16)
        return false;
    wave.sampleRate = static_cast<int>(rate);
    // 16-bit stereo, for example, must declare 2 * 16 / 8 = 4 bytes a frame.
    return blockAlign == wave.channels * wave.bitsPerSample / 8;
}

}  // namespace

std::optional<WaveImage> WaveImage::Parse(const char* image, qsizetype size)
{
    if (image == nullptr || size < kRiffHeaderSize || !HasId(image, "RIFF") || !HasId(image + 8, "WAVE"))
        return std::nullopt;
    // The declared size leaves out the first 8 bytes: 36 means an end at 44. Widening before the
    // addition keeps a size near 4 GB from wrapping.
    const qsizetype end = std::min(size, static_cast<qsizetype>(DoubleWord(image + 4)) + kChunkHeaderSize);
    WaveImage wave;
    bool haveFormat = false;
    bool haveData = false;
    qsizetype offset = kRiffHeaderSize;
    while (offset + kChunkHeaderSize <= end && !haveData) {
        const char* header = image + offset;
        const qsizetype chunkSize = DoubleWord(header + 4);
        const qsizetype body = offset + kChunkHeaderSize;
        if (chunkSize > end - body)
            return std::nullopt;
        if (HasId(header, "fmt ")) {
            if (!ReadFormat(image + body, chunkSize, wave))
                return std::nullopt;
            haveFormat = true;
        } else if (HasId(header, "data")) {
            if (!haveFormat)
                return std::nullopt;
            wave.samples = image + body;
            // Keeps whole frames only: 10 bytes of 16-bit stereo become 8. The accepted format
            // makes the divisor 1, 2 or 4, never zero.
            wave.sampleBytes = chunkSize - chunkSize % (wave.channels * wave.bitsPerSample / 8);
            haveData = true;
        }
        offset = body + chunkSize + (chunkSize & 1);  // odd chunks are padded, except perhaps the last
    }
    if (!haveData)
        return std::nullopt;
    return wave;
}

}  // namespace tk
