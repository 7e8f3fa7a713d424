#include "platform/MidiFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <deque>
#include <limits>
#include <vector>

namespace pg {

namespace {

uint32_t Be32(const unsigned char* p)
{
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

uint16_t Be16(const unsigned char* p) { return uint16_t((p[0] << 8) | p[1]); }

// The player's frames per step: it runs once per block the synthesiser renders.
constexpr int kStepFrames = 64;
// Past this many milliseconds of playback (24 days) nothing is ever reached.
constexpr double kHorizonMs = 2147483648.0;

struct Event {
    int64_t tick;
    uint32_t track;
    uint32_t seq;
    int32_t tempo; // microseconds a quarter for a tempo change, else -1
    uint8_t weight;
};

// Reads one track's events as the player's reader does: the running status
// is whatever status came last (meta and sysex included), a track ends at
// its end-of-track event or its chunk's end, and a meta event of a fixed
// kind with another length fails the whole file. An event that runs past
// its chunk is refused here; the player would read on into the next one.
bool ReadTrack(const unsigned char* p, std::size_t n, uint32_t track, std::vector<Event>& out,
               long long& events)
{
    std::size_t pos = 0;
    int64_t tick = 0;
    unsigned running = 0;
    uint32_t seq = 0;
    auto varlen = [&](uint32_t& v) {
        v = 0;
        for (int i = 0; i < 4; ++i) {
            if (pos >= n)
                return false;
            const unsigned c = p[pos++];
            v = (v << 7) | (c & 0x7F);
            if ((c & 0x80) == 0)
                return true;
        }
        return false;
    };
    auto add = [&](int32_t tempo, uint8_t weight) {
        out.push_back({tick, track, seq++, tempo, weight});
    };
    while (pos < n) {
        uint32_t delta = 0;
        if (!varlen(delta))
            return false;
        tick += delta;
        if (pos >= n)
            return false;
        unsigned status = p[pos];
        if ((status & 0x80) != 0)
            ++pos;
        else if (running == 0)
            return false;
        else
            status = running;
        running = status;
        if (++events > kMaxMidiEvents)
            return true; // too many already: the caller refuses the file
        if (status == 0xFF) {
            if (pos >= n)
                return false;
            const unsigned type = p[pos++];
            uint32_t length = 0;
            if (!varlen(length) || length > n - pos)
                return false;
            const unsigned char* d = p + pos;
            pos += length;
            switch (type) {
            case 0x2F: // end of track
                if (length != 0)
                    return false;
                add(-1, 1);
                return true;
            case 0x51:
                if (length != 3)
                    return false;
                add(int32_t((d[0] << 16) | (d[1] << 8) | d[2]), 1);
                break;
            case 0x54:
                if (length != 5)
                    return false;
                break;
            case 0x58:
                if (length != 4)
                    return false;
                break;
            case 0x59:
                if (length != 2)
                    return false;
                break;
            case 0x01: // text and lyrics go to the synthesiser too
            case 0x05:
                add(-1, 1);
                break;
            default:
                break;
            }
        } else if (status == 0xF0) {
            uint32_t length = 0;
            if (!varlen(length) || length > n - pos)
                return false;
            pos += length;
            if (length > 0)
                add(-1, uint8_t(kSysexWeight));
        } else if (status > 0xF0) {
            return false; // no event of a file; the player gives up on it
        } else {
            const std::size_t bytes = (status & 0xE0) == 0xC0 ? 1 : 2;
            if (bytes > n - pos)
                return false;
            pos += bytes;
            add(-1, 1);
        }
    }
    return true;
}

} // namespace

bool IsStandardMidiFile(const unsigned char* data, std::size_t size)
{
    constexpr std::size_t kChunkHeader = 8;
    if (data == nullptr || size < kChunkHeader + 6)
        return false;
    if (std::memcmp(data, "MThd", 4) != 0 || Be32(data + 4) != 6)
        return false;
    const uint16_t format = Be16(data + 8);
    const uint16_t tracks = Be16(data + 10);
    const uint16_t division = Be16(data + 12);
    if (format > 2 || tracks == 0 || (format == 0 && tracks != 1))
        return false;
    // Bit 15 set means SMPTE time, which we do not take; 0 ticks is no division.
    if ((division & 0x8000) != 0 || division == 0)
        return false;

    std::size_t pos = kChunkHeader + 6;
    unsigned trackChunks = 0;
    while (pos < size) {
        if (size - pos < kChunkHeader)
            return false;
        const uint32_t length = Be32(data + pos + 4);
        // Written as a subtraction because pos + length could wrap where size_t has 32 bits. At
        // least 8 bytes are left at this point, so the right side cannot fall below zero.
        if (length > size - pos - kChunkHeader)
            return false;
        // Chunks of other types are stepped over, not refused.
        if (std::memcmp(data + pos, "MTrk", 4) == 0)
            ++trackChunks;
        pos += kChunkHeader + length;
    }
    return trackChunks >= tracks;
}

} // namespace pg

namespace pg {

MidiLoad MeasureMidiFile(const unsigned char* data, std::size_t size, int rate, int bufferFrames)
{
    MidiLoad load;
    if (!IsStandardMidiFile(data, size) || rate <= 0 || bufferFrames < kStepFrames)
        return load;
    const uint16_t division = Be16(data + 12);

    // Every MTrk chunk, even past the announced count: more work is never less.
    std::vector<Event> events;
    std::size_t pos = 14;
    uint32_t track = 0;
    while (pos < size) {
        const uint32_t length = Be32(data + pos + 4);
        if (std::memcmp(data + pos, "MTrk", 4) == 0) {
            if (!ReadTrack(data + pos + 8, length, track++, events, load.events))
                return load;
            if (load.events > kMaxMidiEvents) {
                load.readable = true;
                return load;
            }
        }
        pos += 8 + std::size_t(length);
    }
    load.readable = true;
    // Tracks in file order within a tick, as the player goes through them.
    std::stable_sort(events.begin(), events.end(),
                     [](const Event& a, const Event& b) { return a.tick < b.tick; });

    // The player, step by step: at step j it has played msec(j) ms since the
    // start and sends every event up to the tick that time comes to by the
    // tempo last set. A tempo change takes effect from the tick the step
    // reached, not the tick it stands at, just as the player does it.
    auto msec = [rate](int64_t j) { return int64_t(1000.0 * double(j * kStepFrames) / double(rate)); };
    auto deltaOf = [division](int32_t tempo) { return float(tempo) / float(division) / 1000.0f; };
    int64_t startMs = 0, startTick = 0, last = -1;
    float delta = deltaOf(500000); // ms a tick
    auto reached = [&](int64_t j) {
        if (delta <= 0.0f)
            return std::numeric_limits<int64_t>::max();
        const double ticks = double(msec(j) - startMs) / double(delta) + 0.5;
        return ticks >= 9e18 ? std::numeric_limits<int64_t>::max() : startTick + int64_t(ticks);
    };
    const int64_t stepsPerBuffer = bufferFrames / kStepFrames;
    std::deque<std::pair<int64_t, long long>> window; // step, work sent then
    long long inWindow = 0;
    std::size_t i = 0;
    while (i < events.size()) {
        const int64_t due = events[i].tick;
        int64_t j = last + 1;
        if (delta > 0.0f && due > startTick) {
            const double needMs = double(startMs) + (double(due - startTick) - 0.5) * double(delta);
            if (needMs > kHorizonMs)
                break;
            j = std::max(j, int64_t(needMs * double(rate) / (1000.0 * kStepFrames)) - 1);
        }
        while (reached(j) < due)
            ++j;
        const int64_t upTo = reached(j);
        long long work = 0;
        const Event* tempo = nullptr;
        for (; i < events.size() && events[i].tick <= upTo; ++i) {
            work += events[i].weight;
            if (events[i].tempo >= 0
                && (tempo == nullptr || events[i].track > tempo->track
                    || (events[i].track == tempo->track && events[i].seq > tempo->seq)))
                tempo = &events[i];
        }
        if (tempo != nullptr) {
            startMs = msec(j);
            startTick = upTo;
            delta = deltaOf(tempo->tempo);
        }
        window.emplace_back(j, work);
        inWindow += work;
        while (window.front().first <= j - stepsPerBuffer) {
            inWindow -= window.front().second;
            window.pop_front();
        }
        load.busiestBuffer = std::max(load.busiestBuffer, inWindow);
        last = j;
    }
    return load;
}

bool IsPlayableInRealTime(const unsigned char* data, std::size_t size, int rate, int bufferFrames)
{
    const MidiLoad load = MeasureMidiFile(data, size, rate, bufferFrames);
    return load.readable && load.events <= kMaxMidiEvents && load.busiestBuffer <= kMaxEventsPerBuffer;
}

} // namespace pg
