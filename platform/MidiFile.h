#pragma once
// The checks a music file passes before the sequencer sees it.

#include <cstddef>

namespace pg {

// True for a standard MIDI file: an MThd chunk of length 6 first, format 0
// to 2 (format 0 with one track), at least one track, a ticks-per-quarter
// division, and then whole chunks to the last byte, as many MTrk chunks
// among them as the header announces.
bool IsStandardMidiFile(const unsigned char* data, std::size_t size);

// What the sequencer's player has to do for a file, found by stepping
// through it as the player does: it reads every event when the play starts,
// then, every 64 frames, sends whatever is due by the file's own tempo map.
// All of it happens inside the audio callback, under the lock that every
// other sound and music call waits on.
struct MidiLoad {
    bool readable = false;       // every track's events read, each whole within its chunk
    long long events = 0;        // events read (counting stops past kMaxMidiEvents)
    long long busiestBuffer = 0; // most work sent within one device buffer, in events
};

// A system-exclusive message costs the synthesiser about as much as this many
// notes (a reset sysex clears every voice and channel).
constexpr long long kSysexWeight = 16;
// Reading 50,000 events takes the player about 5 ms on this machine; the
// game's tune has 1,161.
constexpr long long kMaxMidiEvents = 50000;
// 256 notes started in one 512-frame buffer with every voice busy cost about
// 5 ms, well inside the buffer's 11.6 ms; the game's tune sends at most 22.
constexpr long long kMaxEventsPerBuffer = 256;

MidiLoad MeasureMidiFile(const unsigned char* data, std::size_t size, int rate, int bufferFrames);

// A structurally sound file whose events the player can read and send in
// real time on a device of this rate and buffer, within the bounds above.
bool IsPlayableInRealTime(const unsigned char* data, std::size_t size, int rate, int bufferFrames);

} // namespace pg
