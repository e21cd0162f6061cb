// Synthesizes the program's five sound effects as 8-bit mono WAVE files at 11025 Hz:
//   101 a rising glide that fades      102 a bright bell chord that rings out
//   201 a falling glide that fades     202 a low, rough buzz
//   301 a short, soft chime
// Usage: soundgen <output folder>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 11025;
constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kNyquist = kRate / 2.0;

using Samples = std::vector<double>;  // -1 .. 1

// A reproducible noise source (xorshift), uniform in -1 .. 1.
class Noise {
public:
    double Next()
    {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<double>(state_) / 2147483648.0 - 1.0;
    }

private:
    uint32_t state_ = 0x2545F491;
};

// Raised-cosine ramps at both ends, so that no sound starts or stops with a click.
double Edges(int i, int count, double attackSeconds, double releaseSeconds)
{
    const double t = static_cast<double>(i) / kRate;
    const double left = static_cast<double>(count - 1 - i) / kRate;
    double gain = 1.0;
    if (t < attackSeconds)
        gain *= 0.5 - 0.5 * std::cos(std::numbers::pi * t / attackSeconds);
    if (left < releaseSeconds)
        gain *= 0.5 - 0.5 * std::cos(std::numbers::pi * std::max(0.0, left) / releaseSeconds);
    return gain;
}

// Gain of a partial: 1 well below Nyquist, easing to 0 towards it, so that a partial gliding
// past the limit fades instead of vanishing with a click.
double BandLimit(double frequency)
{
    const double low = kNyquist * 0.65;
    const double high = kNyquist * 0.9;
    if (frequency <= low)
        return 1.0;
    if (frequency >= high)
        return 0.0;
    return 0.5 + 0.5 * std::cos(std::numbers::pi * (frequency - low) / (high - low));
}

// Sum of harmonics (amplitude per harmonic number) of a phase, band-limited.
double Harmonics(double phase, double frequency, const std::vector<double>& amplitudes)
{
    double value = 0.0;
    for (size_t h = 0; h < amplitudes.size(); ++h) {
        const double harmonic = static_cast<double>(h + 1);
        value += amplitudes[h] * BandLimit(frequency * harmonic) * std::sin(phase * harmonic);
    }
    return value;
}

// A gliding tone: frequency(t) and envelope(t) given per sample.
Samples Glide(int count, const std::function<double(double)>& frequency,
              const std::function<double(double)>& envelope, const std::vector<double>& timbre)
{
    Samples out(count);
    double phase = 0.0;
    for (int i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double f = frequency(t);
        out[i] = envelope(t) * Harmonics(phase, f, timbre);
        phase = std::fmod(phase + kTwoPi * f / kRate, kTwoPi * 64.0);
    }
    return out;
}

// 最高音1: a bright glide up an octave and a half, then a short hold that fades away.
Samples RisingGlide()
{
    const int count = 6615;
    const double duration = count / static_cast<double>(kRate);
    auto frequency = [](double t) {
        const double rise = std::min(1.0, t / 0.32);
        const double eased = 1.0 - (1.0 - rise) * (1.0 - rise);
        const double vibrato = 1.0 + 0.012 * std::sin(kTwoPi * 7.0 * t) * rise;
        return 440.0 * std::pow(2.0, 1.58 * eased) * vibrato;
    };
    auto envelope = [duration](double t) {
        const double fade = t < 0.30 ? 1.0 : std::exp(-(t - 0.30) * 9.0);
        return 0.62 * fade * Edges(static_cast<int>(t * kRate), static_cast<int>(duration * kRate), 0.006, 0.02);
    };
    Samples glide = Glide(count, frequency, envelope, {1.0, 0.28, 0.12, 0.05});
    // A soft fifth above joins the top of the glide.
    Samples fifth = Glide(count, [&](double t) { return frequency(t) * 1.5; },
                          [&](double t) { return envelope(t) * 0.35 * std::min(1.0, std::max(0.0, (t - 0.18) / 0.12)); },
                          {1.0, 0.1});
    for (int i = 0; i < count; ++i)
        glide[i] += fifth[i];
    return glide;
}

// One struck bell: slightly inharmonic partials, the higher ones dying sooner.
void AddBell(Samples& out, double start, double frequency, double gain, double decay)
{
    struct Partial {
        double ratio, amplitude, decayFactor;
    };
    const Partial partials[] = {
        {1.0, 1.0, 1.0}, {2.0, 0.45, 1.6}, {2.76, 0.30, 2.4}, {3.0, 0.18, 2.6}, {4.07, 0.12, 3.5},
    };
    const int first = static_cast<int>(start * kRate);
    for (int i = first; i < static_cast<int>(out.size()); ++i) {
        const double t = static_cast<double>(i - first) / kRate;
        const double strike = std::min(1.0, t / 0.005);
        double value = 0.0;
        for (const Partial& p : partials) {
            value += p.amplitude * BandLimit(frequency * p.ratio) * std::exp(-t * decay * p.decayFactor) * std::sin(kTwoPi * frequency * p.ratio * t);
        }
        out[i] += gain * strike * value;
    }
}

// 最高音2: a quick rising arpeggio of bells (C, E, G, high C) that rings out.
Samples BellChord()
{
    const int count = 8820;
    Samples out(count, 0.0);
    AddBell(out, 0.000, 1046.5, 0.30, 5.0);
    AddBell(out, 0.055, 1318.5, 0.27, 5.0);
    AddBell(out, 0.110, 1568.0, 0.25, 5.2);
    AddBell(out, 0.165, 2093.0, 0.24, 5.6);
    for (int i = 0; i < count; ++i)
        out[i] *= Edges(i, count, 0.0, 0.05);
    return out;
}

// 最悪音1: a glide down by an octave and a half with a drooping wobble, fading.
Samples FallingGlide()
{
    const int count = 6615;
    auto frequency = [](double t) {
        const double fall = std::min(1.0, t / 0.45);
        const double wobble = 1.0 + 0.035 * std::sin(kTwoPi * 9.0 * t) * fall;
        return 700.0 * std::pow(2.0, -1.5 * fall) * wobble;
    };
    auto envelope = [count](double t) {
        const double fade = t < 0.12 ? 1.0 : std::exp(-(t - 0.12) * 4.5);
        return 0.66 * fade * Edges(static_cast<int>(t * kRate), count, 0.006, 0.03);
    };
    // Odd harmonics: a hollow, reedy voice.
    return Glide(count, frequency, envelope, {1.0, 0.0, 0.30, 0.0, 0.14, 0.0, 0.07});
}

// 最悪音2: a low sawtooth buzz, beating against a detuned twin and roughened by noise, that sinks.
Samples LowBuzz()
{
    const int count = 8820;
    Noise noise;
    Samples out(count);
    double phaseA = 0.0;
    double phaseB = 0.0;
    double lowNoise = 0.0;
    std::vector<double> saw(40);
    for (size_t h = 0; h < saw.size(); ++h)
        saw[h] = 1.0 / static_cast<double>(h + 1);
    for (int i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double f = 82.0 * std::pow(2.0, -0.35 * t);
        const double rough = 0.75 + 0.25 * std::sin(kTwoPi * 23.0 * t);
        lowNoise += 0.18 * (noise.Next() - lowNoise);
        const double body = 0.5 * Harmonics(phaseA, f, saw) + 0.5 * Harmonics(phaseB, f * 1.03, saw);
        const double fade = t < 0.45 ? 1.0 : std::exp(-(t - 0.45) * 5.0);
        // Soft saturation: a fuller, growling sound that stays loud without clipping.
        const double driven = std::tanh(2.6 * (body * rough + 0.45 * lowNoise)) / std::tanh(2.6);
        out[i] = driven * fade * Edges(i, count, 0.008, 0.04);
        phaseA = std::fmod(phaseA + kTwoPi * f / kRate, kTwoPi);
        phaseB = std::fmod(phaseB + kTwoPi * f * 1.03 / kRate, kTwoPi);
    }
    return out;
}

// ページ音: a short, soft chime.
Samples SoftChime()
{
    const int count = 3307;
    Samples out(count);
    for (int i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double value = std::sin(kTwoPi * 987.8 * t) + 0.25 * std::sin(kTwoPi * 1975.5 * t) * std::exp(-t * 12.0);
        out[i] = 0.34 * value * std::exp(-t * 11.0) * Edges(i, count, 0.004, 0.03);
    }
    return out;
}

// Scales to the peak asked for, then quantizes to unsigned 8 bits with triangular dither that
// fades out with the signal, so silence stays exactly 128.
std::vector<uint8_t> ToUnsigned8(Samples samples, double peak)
{
    double highest = 0.0;
    for (double s : samples)
        highest = std::max(highest, std::abs(s));
    Noise dither;
    std::vector<uint8_t> out(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) {
        const double scaled = samples[i] * (peak / highest) * 127.0;
        const double ditherGain = std::min(1.0, std::abs(scaled) * 4.0);
        const double value = scaled + ditherGain * 0.5 * (dither.Next() + dither.Next());
        out[i] = static_cast<uint8_t>(std::clamp(128.0 + std::round(value), 1.0, 255.0));
    }
    return out;
}

void PutWord(std::string& out, uint16_t value)
{
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>(value >> 8));
}

void PutDoubleWord(std::string& out, uint32_t value)
{
    PutWord(out, static_cast<uint16_t>(value & 0xFFFF));
    PutWord(out, static_cast<uint16_t>(value >> 16));
}

// RIFF WAVE with an 18-byte PCM fmt chunk, a fact chunk and the data chunk, no pad byte.
std::string WaveFile(const std::vector<uint8_t>& samples)
{
    const auto count = static_cast<uint32_t>(samples.size());
    std::string out;
    out += "RIFF";
    PutDoubleWord(out, count + 50);
    out += "WAVE";
    out += "fmt ";
    PutDoubleWord(out, 18);
    PutWord(out, 1);       // PCM
    PutWord(out, 1);       // mono
    PutDoubleWord(out, kRate);
    PutDoubleWord(out, kRate);
    PutWord(out, 1);       // block align
    PutWord(out, 8);       // bits per sample
    PutWord(out, 0);       // no extra format bytes
    out += "fact";
    PutDoubleWord(out, 4);
    PutDoubleWord(out, count);
    out += "data";
    PutDoubleWord(out, count);
    out.append(samples.begin(), samples.end());
    return out;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    struct Effect {
        int id;
        Samples (*make)();
        double peak;
    };
    const Effect effects[] = {
        {101, RisingGlide, 0.80}, {102, BellChord, 0.80}, {201, FallingGlide, 0.80},
        {202, LowBuzz, 0.94},     {301, SoftChime, 0.45},
    };
    for (const Effect& effect : effects) {
        const std::string path = std::string(argv[1]) + "/" + std::to_string(effect.id) + ".wav";
        const std::string file = WaveFile(ToUnsigned8(effect.make(), effect.peak));
        std::ofstream out(path, std::ios::binary);
        out.write(file.data(), static_cast<std::streamsize>(file.size()));
        if (!out) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
        std::printf("%s: %zu bytes\n", path.c_str(), file.size());
    }
    return 0;
}
