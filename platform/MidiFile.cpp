/*
 * Judges the fixed header first, then walks the chunks by their declared lengths, without looking
 * at the events inside them, until the bytes are used up exactly.
 */
#include "platform/MidiFile.h"

#include <cstdint>
#include <cstring>

namespace pg {

namespace {

uint32_t Be32(const unsigned char* p)
{
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

uint16_t Be16(const unsigned char* p) { return uint16_t((p[0] << 8) | p[1]); }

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
