#include "Tune.h"

#include "Formats.h"

namespace gen {

QByteArray BarTune()
{
    constexpr uint16_t kPpq = 480;
    MidiTrack conductor;
    conductor.Tempo(0, 60000000 / 132);
    MidiTrack bass;
    bass.Add(0, {0xC0, 32});
    for (int beat = 0; beat < 76; ++beat)
        bass.Note(static_cast<uint32_t>(beat) * kPpq, kPpq - 40, 0, 41 + (beat % 4) * 2, 90);
    MidiTrack piano;
    piano.Add(0, {0xC1, 0});
    for (int bar = 0; bar < 19; ++bar)
        for (int key : {53, 57, 60})
            piano.Note(static_cast<uint32_t>(bar) * 4 * kPpq, 2 * kPpq, 1, key, 70);
    return Smf({conductor, bass, piano}, kPpq);
}

} // namespace gen
