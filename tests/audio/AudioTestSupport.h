#pragma once
// Fixtures for the audio tests: small wave and MIDI images, and a reader of
// what the disk audio driver rendered (S16 stereo at the device rate).

#include <SDL_mixer.h>

#include <algorithm>
#include <sys/stat.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace audiotest {

using Bytes = std::vector<unsigned char>;

inline void PutLe(Bytes& b, uint32_t v, int n)
{
    for (int i = 0; i < n; ++i)
        b.push_back(uint8_t(v >> (8 * i)));
}

inline void PutBe(Bytes& b, uint32_t v, int n)
{
    for (int i = n - 1; i >= 0; --i)
        b.push_back(uint8_t(v >> (8 * i)));
}

inline void PutTag(Bytes& b, const char* tag)
{
    for (int i = 0; i < 4; ++i)
        b.push_back(uint8_t(tag[i]));
}

// A RIFF WAVE image of PCM samples (8-bit unsigned or 16-bit signed), with a
// fact chunk when asked, as the game's own sound has.
inline Bytes Wave(int rate, int bits, int channels, const std::vector<int>& samples, bool fact = false)
{
    Bytes data;
    for (int s : samples)
        PutLe(data, uint32_t(s), bits / 8);
    Bytes b;
    PutTag(b, "RIFF");
    PutLe(b, 0, 4);
    PutTag(b, "WAVE");
    PutTag(b, "fmt ");
    PutLe(b, 16, 4);
    PutLe(b, 1, 2);
    PutLe(b, uint32_t(channels), 2);
    PutLe(b, uint32_t(rate), 4);
    PutLe(b, uint32_t(rate * channels * bits / 8), 4);
    PutLe(b, uint32_t(channels * bits / 8), 2);
    PutLe(b, uint32_t(bits), 2);
    if (fact) {
        PutTag(b, "fact");
        PutLe(b, 4, 4);
        PutLe(b, uint32_t(samples.size() / channels), 4);
    }
    PutTag(b, "data");
    PutLe(b, uint32_t(data.size()), 4);
    b.insert(b.end(), data.begin(), data.end());
    const uint32_t riff = uint32_t(b.size() - 8);
    for (int i = 0; i < 4; ++i)
        b[4 + i] = uint8_t(riff >> (8 * i));
    return b;
}

// frames of one constant level, 16-bit stereo at 44100 Hz: the device's own
// format, so the rendered output carries the very sample values.
inline Bytes Level(int value, int frames)
{
    return Wave(44100, 16, 2, std::vector<int>(std::size_t(frames) * 2, value));
}

// A format 0 standard MIDI file: one piano note of noteMs milliseconds
// (480 ticks a quarter at the default 120 beats a minute).
inline Bytes TinyMidi(int noteMs)
{
    Bytes track = {0x00, 0xC0, 0x00, 0x00, 0x90, 60, 100};
    const uint32_t ticks = uint32_t(noteMs) * 480 / 500;
    // Variable-length delta.
    Bytes delta{uint8_t(ticks & 0x7F)};
    for (uint32_t t = ticks >> 7; t != 0; t >>= 7)
        delta.insert(delta.begin(), uint8_t(0x80 | (t & 0x7F)));
    track.insert(track.end(), delta.begin(), delta.end());
    for (unsigned char c : {0x80, 60, 0, 0x00, 0xFF, 0x2F, 0x00})
        track.push_back(c);
    Bytes b;
    PutTag(b, "MThd");
    PutBe(b, 6, 4);
    PutBe(b, 0, 2);
    PutBe(b, 1, 2);
    PutBe(b, 480, 2);
    PutTag(b, "MTrk");
    PutBe(b, uint32_t(track.size()), 4);
    b.insert(b.end(), track.begin(), track.end());
    return b;
}

inline void PutVar(Bytes& b, uint32_t v)
{
    Bytes out{uint8_t(v & 0x7F)};
    for (v >>= 7; v != 0; v >>= 7)
        out.insert(out.begin(), uint8_t(0x80 | (v & 0x7F)));
    b.insert(b.end(), out.begin(), out.end());
}

// A standard MIDI file of these tracks' events; each gets its end of track.
inline Bytes Smf(std::vector<Bytes> tracks, int division = 480)
{
    Bytes b;
    PutTag(b, "MThd");
    PutBe(b, 6, 4);
    PutBe(b, tracks.size() == 1 ? 0 : 1, 2);
    PutBe(b, uint32_t(tracks.size()), 2);
    PutBe(b, uint32_t(division), 2);
    for (Bytes& t : tracks) {
        for (unsigned char c : {0x00, 0xFF, 0x2F, 0x00})
            t.push_back(c);
        PutTag(b, "MTrk");
        PutBe(b, uint32_t(t.size()), 4);
        b.insert(b.end(), t.begin(), t.end());
    }
    return b;
}

inline void PutTempo(Bytes& t, uint32_t delta, uint32_t microsPerQuarter)
{
    PutVar(t, delta);
    for (unsigned char c : {0xFF, 0x51, 0x03})
        t.push_back(c);
    PutBe(t, microsPerQuarter, 3);
}

// Tunes a sequencer cannot play in real time, and one that it just can.
// None is kept on disk: they are made when needed.
//
// The fastest tempo, then note-ons at one instant on every channel, with
// running status, until the file holds about this many bytes.
inline Bytes DenseTune(std::size_t bytes)
{
    Bytes t;
    PutTempo(t, 0, 1);
    for (int channel = 0; t.size() + 64 < bytes; channel = (channel + 1) % 16) {
        t.insert(t.end(), {0x00, uint8_t(0x90 | channel), 60, 100});
        for (int key = 0; key < 40 && t.size() + 64 < bytes; ++key)
            t.insert(t.end(), {0x00, uint8_t(30 + key), 100});
    }
    return Smf({t}, 0x7FFF);
}

// By the tempo map a calm stretch of one note a tick; but the fastest tempo
// comes first, and the player takes the slow one up only from the tick its
// step has reached, thousands of ticks on: all those notes go in one step.
inline Bytes TempoTrapTune()
{
    Bytes t;
    PutTempo(t, 0, 1);
    PutTempo(t, 1, 1000000);
    t.insert(t.end(), {0x00, 0x90, 60, 100});
    for (int i = 0; i < 20000; ++i)
        t.insert(t.end(), {0x01, uint8_t(30 + i % 60), uint8_t(i % 2 ? 0 : 100)});
    return Smf({t});
}

// Resets of the whole synthesiser, a hundred at one instant.
inline Bytes ResetFloodTune()
{
    Bytes t;
    for (int i = 0; i < 100; ++i)
        t.insert(t.end(), {0x00, 0xF0, 0x05, 0x7E, 0x7F, 0x09, 0x01, 0xF7});
    t.insert(t.end(), {0x00, 0x90, 60, 100, 0x83, 0x60, 0x80, 60, 0});
    return Smf({t});
}

// As busy as the bounds let a tune be, for some seconds: chords of 250 notes
// over every channel, more than the synthesiser has voices for in one
// block, while the tempo swings between slow and fast.
inline Bytes BusyTune()
{
    Bytes t;
    for (int chord = 0; chord < 96; ++chord) {
        PutTempo(t, chord == 0 ? 0 : 120, chord % 2 ? 150000 : 700000);
        for (int n = 0; n < 250; ++n)
            t.insert(t.end(), {0x00, uint8_t(0x90 | (n % 16)), uint8_t(30 + (n * 7 + chord) % 70), 110});
    }
    // All sound off: the player plays on while any note still sounds.
    for (int channel = 0; channel < 16; ++channel)
        t.insert(t.end(), {uint8_t(channel == 0 ? 120 : 0), uint8_t(0xB0 | channel), 0x78, 0x00});
    return Smf({t});
}

// Something for the synthesiser to complain of at every step, within the
// bounds: instruments from a bank the SoundFont lacks, each with a note,
// while the tempo swings between slow and fast.
inline Bytes ComplaintTune()
{
    Bytes t;
    for (int step = 0; step < 4000; ++step) {
        if (step % 50 == 0)
            PutTempo(t, step == 0 ? 0 : 10, (step / 50) % 2 ? 100000 : 900000);
        const uint8_t channel = uint8_t(step % 16);
        PutVar(t, step % 50 == 0 ? 0 : 10);
        t.insert(t.end(), {uint8_t(0xB0 | channel), 0x00, uint8_t(5 + step % 50), 0x00,
                           uint8_t(0xC0 | channel), uint8_t(step % 128), 0x00,
                           uint8_t(0x90 | channel), uint8_t(40 + step % 40), 90});
    }
    return Smf({t});
}

inline void WriteFile(const std::string& path, const Bytes& bytes)
{
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                std::streamsize(bytes.size()));
}

// What was mixed before a command may reach the file after it: the buffer
// being written and the file's stdio buffer.
constexpr long long kInFlightBytes = 16 * 1024;

// The file the disk driver writes.
class Rendered {
public:
    Rendered() : path_(std::getenv("SDL_DISKAUDIOFILE") ? std::getenv("SDL_DISKAUDIOFILE") : "") {}

    // Bytes rendered so far: a mark to read from later.
    long long Mark() const
    {
        struct stat st {};
        return ::stat(path_.c_str(), &st) == 0 ? (long long)st.st_size / 4 * 4 : 0;
    }

    // Left-channel samples from mark on (whole frames only).
    std::vector<int16_t> From(long long mark) const { return Range(mark, Mark()); }

    // Waits until count left-channel samples after mark satisfy match;
    // false after ten seconds. Reads each new part of the file once.
    bool WaitFor(long long mark, const std::function<bool(int16_t)>& match, long long count = 1) const
    {
        long long pos = mark, seen = 0;
        return WaitUntil([&] {
            const long long end = Mark() / 4 * 4;
            for (int16_t v : Range(pos, end))
                seen += match(v) ? 1 : 0;
            pos = std::max(pos, end);
            return seen >= count;
        });
    }

    bool WaitHeard(long long mark, int threshold) const
    {
        return WaitFor(mark, [threshold](int16_t v) { return std::abs(int(v)) > threshold; });
    }

    // Waits until at least frames more frames were rendered after mark.
    bool WaitFrames(long long mark, long long frames) const
    {
        return WaitUntil([&] { return Mark() >= mark + frames * 4; });
    }

    static bool WaitUntil(const std::function<bool()>& done)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end)
                return false;
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return true;
    }

private:
    std::vector<int16_t> Range(long long from, long long to) const
    {
        std::vector<int16_t> left;
        if (to <= from)
            return left;
        std::ifstream f(path_, std::ios::binary);
        f.seekg(from);
        std::vector<char> raw(std::size_t(to - from));
        f.read(raw.data(), std::streamsize(raw.size()));
        left.resize(std::size_t(f.gcount()) / 4);
        for (std::size_t i = 0; i < left.size(); ++i)
            left[i] = int16_t(uint8_t(raw[4 * i]) | (uint8_t(raw[4 * i + 1]) << 8));
        return left;
    }

    std::string path_;
};

// Indices of the first and last sample louder than threshold; -1 when none.
inline std::pair<long, long> LoudSpan(const std::vector<int16_t>& s, int threshold)
{
    long first = -1, last = -1;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (std::abs(int(s[i])) > threshold) {
            if (first < 0)
                first = long(i);
            last = long(i);
        }
    }
    return {first, last};
}

} // namespace audiotest
