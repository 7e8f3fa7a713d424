#pragma once
// The structure check a music file passes before the sequencer sees it.

#include <cstddef>

namespace pg {

// True for a standard MIDI file: an MThd chunk of length 6 first, format 0
// to 2 (format 0 with one track), at least one track, a ticks-per-quarter
// division, and then whole chunks to the last byte, as many MTrk chunks
// among them as the header announces.
bool IsStandardMidiFile(const unsigned char* data, std::size_t size);

} // namespace pg
