// Synthesises the programs' sounds as 16-bit 44.1 kHz WAV files: a footstep,
// a short gallop and a small three-voice fugue in D minor. The output is the
// same, byte for byte, on every run (the noise comes from a fixed-seed
// generator). The build turns the WAV files into Ogg Vorbis with sox.
//
// Usage: make_sounds WALK.wav GALLOP.wav FUGUE.wav
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int rate = 44100;
constexpr double pi = 3.14159265358979323846;

// A small linear congruential generator: the same noise everywhere.
struct Noise {
    uint32_t state = 12345u;
    double next()  // -1 .. 1
    {
        state = state * 1664525u + 1013904223u;
        return static_cast<double>(state >> 8) / static_cast<double>(1u << 23) - 1.0;
    }
};

struct Stereo {
    std::vector<double> left, right;
    explicit Stereo(double seconds)
        : left(static_cast<std::size_t>(seconds * rate), 0.0), right(left.size(), 0.0)
    {
    }
    void add(std::size_t i, double value, double pan)  // pan -1 left .. 1 right
    {
        if (i >= left.size()) return;
        left[i] += value * std::sqrt(0.5 * (1.0 - pan));
        right[i] += value * std::sqrt(0.5 * (1.0 + pan));
    }
};

bool write_wav(const std::string& path, const Stereo& sound, double peak)
{
    double highest = 1e-9;
    for (std::size_t i = 0; i < sound.left.size(); ++i)
        highest = std::max({highest, std::fabs(sound.left[i]), std::fabs(sound.right[i])});
    const double scale = peak / highest;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    auto u32 = [f](uint32_t v) { for (int i = 0; i < 4; ++i) std::fputc(static_cast<int>((v >> (8 * i)) & 0xFF), f); };
    auto u16 = [f](uint16_t v) { std::fputc(v & 0xFF, f); std::fputc(v >> 8, f); };
    const uint32_t frames = static_cast<uint32_t>(sound.left.size());
    const uint32_t data_bytes = frames * 4;
    std::fputs("RIFF", f);
    u32(36 + data_bytes);
    std::fputs("WAVEfmt ", f);
    u32(16);
    u16(1);  // PCM
    u16(2);
    u32(rate);
    u32(rate * 4);
    u16(4);
    u16(16);
    std::fputs("data", f);
    u32(data_bytes);
    for (uint32_t i = 0; i < frames; ++i) {
        for (double v : {sound.left[i], sound.right[i]}) {
            long s = std::lround(v * scale * 32767.0);
            s = std::clamp(s, -32768L, 32767L);
            u16(static_cast<uint16_t>(static_cast<int16_t>(s)));
        }
    }
    return std::fclose(f) == 0;
}

// ---- Percussive sounds ------------------------------------------------------------

// One foot (or hoof) on the ground: a low thump under a short burst of
// dark noise, both dying away quickly.
void hit(Stereo& out, double at, double pitch, double length, double level, Noise& noise)
{
    const std::size_t start = static_cast<std::size_t>(at * rate);
    const std::size_t n = static_cast<std::size_t>(length * rate);
    double low = 0.0, lower = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / rate;
        const double attack = std::min(1.0, t / 0.002);
        const double thump = std::sin(2 * pi * pitch * t * (1.0 - 0.3 * t / length)) * std::exp(-t / 0.025);
        low += 0.25 * (noise.next() - low);
        lower += 0.3 * (low - lower);
        const double crunch = lower * 3.0 * std::exp(-t / 0.018);
        out.add(start + i, level * attack * (0.8 * thump + crunch), 0.0);
    }
}

// ---- Tuned voices ------------------------------------------------------------------

double frequency(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

// A plucked string (Karplus-Strong): a burst of noise circulating in a
// delay line whose averaging filter darkens and damps it.
void pluck(Stereo& out, double at, double seconds, int midi, double level, double pan, Noise& noise)
{
    const double f = frequency(midi);
    const std::size_t period = static_cast<std::size_t>(std::lround(rate / f));
    std::vector<double> line(period);
    // A softened burst (white noise through three smoothing passes): the
    // attack of a finger rather than the click of a plectrum.
    for (auto& v : line) v = noise.next();
    double highest = 1e-9;
    for (int pass = 0; pass < 3; ++pass) {
        double previous = line.back();
        for (auto& v : line) {
            previous = 0.6 * previous + 0.4 * v;
            v = previous;
        }
    }
    double mean = 0.0;  // no offset: it would only thump when the note starts
    for (double v : line) mean += v / static_cast<double>(line.size());
    for (auto& v : line) v -= mean;
    for (double v : line) highest = std::max(highest, std::fabs(v));
    for (auto& v : line) v /= highest;
    const std::size_t start = static_cast<std::size_t>(at * rate);
    const std::size_t n = static_cast<std::size_t>((seconds + 0.35) * rate);
    const double damping = 0.996;
    double tone = 0.0;  // a gentle low-pass on what the string gives
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t k = i % period;
        const double v = line[k];
        line[k] = damping * 0.5 * (v + line[(k + 1) % period]);
        const double t = static_cast<double>(i) / rate;
        // The note is damped by the finger when its time is over.
        const double release = t < seconds ? 1.0 : std::exp(-(t - seconds) / 0.06);
        tone += 0.5 * (v - tone);
        out.add(start + i, level * 0.5 * tone * release, pan);
    }
}

// A bowed string: a few harmonics with a slow attack and a gentle vibrato.
void bow(Stereo& out, double at, double seconds, int midi, double level, double pan)
{
    const double f = frequency(midi);
    const std::size_t start = static_cast<std::size_t>(at * rate);
    const std::size_t n = static_cast<std::size_t>((seconds + 0.15) * rate);
    const double amplitudes[] = {1.0, 0.55, 0.32, 0.2, 0.12, 0.07};
    double phase = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / rate;
        const double vibrato = 1.0 + 0.004 * std::sin(2 * pi * 5.2 * t) * std::min(1.0, t / 0.3);
        phase += 2 * pi * f * vibrato / rate;
        double v = 0.0;
        for (int h = 0; h < 6; ++h) v += amplitudes[h] * std::sin((h + 1) * phase);
        const double attack = std::min(1.0, t / 0.06);
        const double release = t < seconds ? 1.0 : std::exp(-(t - seconds) / 0.04);
        out.add(start + i, level * 0.35 * v * attack * release, pan);
    }
}

// ---- The fugue ---------------------------------------------------------------------

struct Note {
    int midi;      // 0: a rest
    int eighths;   // length
};

using Line = std::vector<Note>;

Line transpose(const Line& line, int semitones)
{
    Line result = line;
    for (auto& note : result)
        if (note.midi) note.midi += semitones;
    return result;
}

Line operator+(Line a, const Line& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The subject, in D minor from D5: a falling arpeggio, a turn round the
// leading note, a climb to the fifth and a leap down to the dominant.
const Line subject = {{74, 2}, {69, 2}, {77, 1}, {76, 1}, {74, 1}, {73, 1},
                      {74, 1}, {76, 1}, {77, 1}, {79, 1}, {81, 2}, {69, 2}};
// The countersubject, as heard above the answer (in G minor).
const Line countersubject = {{70, 2}, {77, 2}, {74, 1}, {72, 1}, {70, 1}, {69, 1},
                             {70, 1}, {72, 1}, {74, 1}, {76, 1}, {77, 2}, {74, 2}};

// Chords, one a quarter note, by the pitch classes they hold (root first).
using Chord = std::vector<int>;
const Chord Dm = {2, 5, 9}, Gm = {7, 10, 2}, C = {0, 4, 7}, F = {5, 9, 0}, Bb = {10, 2, 5},
            Edim = {4, 7, 10}, A = {9, 1, 4}, D = {2, 6, 9}, A7 = {9, 1, 4, 7};

// The chord tone nearest to the previous note, within [low, high].
int nearest(const Chord& chord, int previous, int low, int high, int avoid = -1)
{
    int best = -1;
    for (int m = low; m <= high; ++m) {
        int pc = m % 12;
        if (std::find(chord.begin(), chord.end(), pc) == chord.end() || m == previous || pc == avoid) continue;
        if (best < 0 || std::abs(m - previous) < std::abs(best - previous)) best = m;
    }
    return best < 0 ? previous : best;
}

// A voice that follows a chord sequence, one note a quarter, moving to the
// nearest tone of each chord.
Line follow(const std::vector<Chord>& chords, int start, int low, int high, bool roots)
{
    Line line;
    int previous = start;
    for (const auto& chord : chords) {
        int note = roots ? nearest({chord[0]}, previous + 1, low, high) : nearest(chord, previous, low, high);
        if (roots && std::abs(note - previous) > 7) note += note > previous ? -12 : 12;
        if (note < low) note += 12;
        if (note > high) note -= 12;
        line.push_back({note, 2});
        previous = note;
    }
    return line;
}

// A running voice of eighth notes on the chord tones, turning at its ends.
Line run(const std::vector<Chord>& chords, int start, int low, int high)
{
    Line line;
    int previous = start;
    int direction = -1;
    for (const auto& chord : chords) {
        for (int k = 0; k < 2; ++k) {
            int best = -1;
            for (int m = previous + direction; m >= low && m <= high; m += direction) {
                if (std::find(chord.begin(), chord.end(), m % 12) != chord.end()) {
                    best = m;
                    break;
                }
            }
            if (best < 0) {
                direction = -direction;
                best = nearest(chord, previous, low, high);
            }
            line.push_back({best, 1});
            previous = best;
        }
    }
    return line;
}

Line rest(int eighths) { return {{0, eighths}}; }

void play(Stereo& out, const Line& line, double eighth, bool plucked, double level, double pan, Noise& noise)
{
    double t = 0.0;
    for (const auto& note : line) {
        const double length = note.eighths * eighth;
        if (note.midi) {
            if (plucked) pluck(out, t, length, note.midi, level, pan, noise);
            else bow(out, t, length * 0.97, note.midi, level, pan);
        }
        t += length;
    }
}

void fugue(Stereo& out, Noise& noise)
{
    const double eighth = 0.25;  // a quarter note lasts half a second
    // Upper voice: subject, countersubject, a free line, a running episode,
    // the subject again and a close on D.
    const std::vector<Chord> episode = {Dm, Gm, C, F, Bb, Edim, A, Dm};
    const std::vector<Chord> closing = {Bb, Gm, A7, A, D, D, D, D};
    const std::vector<Chord> return_chords = {Dm, Dm, Dm, A, Dm, Gm, Dm, A};
    const Line free_line = {{77, 2}, {76, 2}, {74, 2}, {73, 2}, {74, 2}, {79, 2}, {76, 2}, {73, 2}};
    const Line soprano = subject + countersubject + free_line + run(episode, 81, 70, 86) + subject +
                         Line{{79, 2}, {79, 2}, {76, 2}, {73, 2}, {74, 8}};
    // Middle voice: the answer a fifth lower, the countersubject against
    // the bass's entry, then chords.
    const Line alto = rest(16) + transpose(subject, -7) + transpose(countersubject, -5) +
                      follow(episode, 65, 60, 72, false) + follow(return_chords, 65, 57, 70, false) +
                      follow(closing, 65, 57, 69, false);
    // Lower voice: the subject two octaves down, then the roots.
    const Line bass = rest(32) + transpose(subject, -24) + follow(episode, 50, 41, 55, true) +
                      follow(return_chords, 50, 38, 53, true) + follow(closing, 46, 38, 52, true);
    play(out, soprano, eighth, false, 0.55, 0.3, noise);
    play(out, alto, eighth, true, 0.8, -0.35, noise);
    play(out, bass, eighth, true, 1.0, 0.0, noise);
}

// A small room: a few echoes fed back, so that the voices blend.
void room(Stereo& sound)
{
    const std::size_t delays[] = {1447, 1913, 2647, 3307};
    for (std::size_t d : delays) {
        for (std::size_t i = d; i < sound.left.size(); ++i) {
            sound.left[i] += 0.18 * sound.right[i - d];
            sound.right[i] += 0.18 * sound.left[i - d];
        }
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s WALK.wav GALLOP.wav FUGUE.wav\n", argv[0]);
        return 2;
    }
    Noise noise;
    Stereo walk(0.16);
    hit(walk, 0.0, 90.0, 0.15, 1.0, noise);
    Stereo gallop(0.36);
    hit(gallop, 0.0, 120.0, 0.1, 0.8, noise);
    hit(gallop, 0.09, 105.0, 0.1, 0.9, noise);
    hit(gallop, 0.2, 85.0, 0.15, 1.0, noise);
    Stereo music(25.5);
    fugue(music, noise);
    room(music);
    bool ok = write_wav(argv[1], walk, 0.7) && write_wav(argv[2], gallop, 0.7) && write_wav(argv[3], music, 0.8);
    if (!ok) std::fprintf(stderr, "%s: cannot write the sound files\n", argv[0]);
    return ok ? 0 : 1;
}
