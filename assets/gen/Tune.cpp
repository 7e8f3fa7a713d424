/*
 * Turns a table of chord symbols and melody strings into a five-track MIDI file in memory. BarTune
 * walks the table bar by bar: ChordOf supplies the roots and intervals from which the bass and
 * piano parts are computed, NoteNumber and Eighth place the written melody, and the drums depend
 * on the bar's index alone. One Humaniser with a fixed seed varies the velocities for all the
 * parts, so each run gives the same ones, but adding or moving a varied note changes those drawn
 * after it.
 */
#include "Tune.h"

#include "Formats.h"

#include <QByteArray>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace gen {
namespace {

// A swung twelve-bar blues in F for a late night on the pier: two bars of
// turnaround, the head on tenor saxophone, a four-bar tag and a held chord.
// Walking bass, piano comping and brushes-and-ride drums underneath.

constexpr uint32_t kPpq = 480;
constexpr uint32_t kBar = 4 * kPpq;

// MIDI channels counted from zero; 9 is the one General MIDI keeps for percussion.
enum Channel { kBass = 0, kPiano = 1, kSax = 2, kDrums = 9 };

// Swung eighths: the second of each pair comes two thirds into the beat.
uint32_t Eighth(int bar, int pos)
{
    // With 480 ticks to the beat, an odd position falls 320 ticks in: position 3 gives 480 + 320 =
    // 800.
    const uint32_t beat = static_cast<uint32_t>(pos / 2) * kPpq + (pos % 2 ? kPpq * 2 / 3 : 0);
    return static_cast<uint32_t>(bar) * kBar + beat;
}

// Reads a capital letter, any number of accidentals and an octave, with C4 as 60. "Bb4" gives 11 -
// 1 = 10 semitones and 12 * 5 + 10 = 70. The name must not be empty; a letter outside A to G
// throws.
int NoteNumber(const QString& name)
{
    static const int kSemis[] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
    int i = 0;
    const int letter = name.at(i++).toLatin1() - 'A';
    if (letter < 0 || letter > 6)
        throw std::runtime_error("bad note " + name.toStdString());
    int semi = kSemis[letter];
    while (i < name.size() && (name.at(i) == 'b' || name.at(i) == '#'))
        semi += name.at(i++) == 'b' ? -1 : 1;
    const int octave = name.mid(i).toInt();
    return 12 * (octave + 1) + semi;
}

struct Chord {
    int root;      // MIDI note of the root in the bass's octave
    // The slots are positional: a "6" chord keeps its sixth (9) in seventh, and "dim" keeps its
    // flattened fifth (6) in colour.
    int third, seventh, colour; // semitones above the root for the piano's voicing
};

Chord ChordOf(const QString& name)
{
    // Roots between A1 and G#2.
    const int root = NoteNumber(name.left(name.size() > 1 && (name[1] == 'b' || name[1] == '#') ? 2 : 1) + "2");
    // Folding keeps the roots within 33 to 44: F2 stays at 41, while Bb2 at 46 drops to 34.
    const int low = root > 44 ? root - 12 : root;
    const QString kind = name.mid(name.size() > 1 && (name[1] == 'b' || name[1] == '#') ? 2 : 1);
    if (kind == "7")
        return {low, 4, 10, 14};
    if (kind == "m7")
        return {low, 3, 10, 14};
    if (kind == "dim")
        return {low, 3, 9, 6};
    if (kind == "6")
        return {low, 4, 9, 14};
    throw std::runtime_error("bad chord " + name.toStdString());
}

// One bar's chords: one or two, each held for half the bar when two.
struct Bar {
    QStringList chords;
    // Positions run from 0 to 7, and a length may reach into the next bar.
    QString melody; // "pos:len:note ..." in swung eighths
};

const std::vector<Bar>& Song()
{
    // BarTune picks bars out by index: 2 opens the head, 13 is the last before the tag, and the
    // final two are the held chord. Inserting a bar means adjusting those numbers. Each bar needs
    // at least one chord, even the last, because the bar before it looks up its root.
    static const std::vector<Bar> song = {
        // Turnaround.
        {{"F7", "D7"}, ""},
        {{"Gm7", "C7"}, "6:1:C5 7:1:D5"},
        // The head.
        {{"F7"}, "0:1:F5 1:1:C5 2:1:Eb5 3:1:F5 4:2:Eb5 6:1:C5 7:1:Bb4"},
        {{"Bb7"}, "0:3:C5 3:1:Ab4 4:4:F4"},
        {{"F7"}, "1:1:C5 2:1:Eb5 3:1:F5 4:2:Eb5 6:1:C5 7:1:A4"},
        {{"F7"}, "0:2:C5 2:2:A4 4:3:F4 7:1:F5"},
        {{"Bb7"}, "1:1:F5 2:1:Ab5 3:1:Bb5 4:2:Ab5 6:1:F5 7:1:D5"},
        {{"Bb7"}, "0:3:F5 3:1:D5 4:3:Bb4 7:1:C5"},
        {{"F7"}, "0:1:F5 1:1:C5 2:1:Eb5 3:1:F5 4:2:Eb5 6:1:C5 7:1:A4"},
        {{"D7"}, "0:2:C5 2:2:A4 4:2:F#4 6:2:A4"},
        {{"Gm7"}, "0:3:Bb4 3:1:D5 4:2:F5 6:2:D5"},
        {{"C7"}, "0:2:E5 2:1:D5 3:1:C5 4:2:Bb4 6:2:G4"},
        {{"F7", "D7"}, "0:3:A4 3:1:F4 4:2:A4 6:2:C5"},
        {{"Gm7", "C7"}, "0:2:D5 2:2:Bb4 4:2:G4 6:2:E4"},
        // Tag.
        {{"F7"}, "0:1:F4 1:1:C5 2:1:Eb5 3:1:F5 4:2:Eb5 6:1:C5 7:1:Bb4"},
        {{"Bb7", "Bdim"}, "0:3:C5 3:1:Ab4 4:2:D5 6:2:F5"},
        {{"F7", "D7"}, "0:4:F5 4:2:D5 6:2:C5"},
        {{"Gm7", "C7"}, "0:3:Bb4 3:1:A4 4:2:G4 6:2:E4"},
        // The last chord, held.
        {{"F6"}, "0:14:F4"},
        {{"F6"}, ""},
    };
    return song;
}

struct Humaniser {
    uint32_t state = 12345;
    int Vary(int velocity, int spread)
    {
        state = state * 1103515245u + 12345u;
        // The higher bits are used because the low bits of such a generator repeat quickly. A
        // spread of 6 gives a remainder from 0 to 12, so an offset from -6 to 6.
        const int d = static_cast<int>((state >> 16) % static_cast<uint32_t>(2 * spread + 1)) - spread;
        // The floor is 1 because a note-on with velocity 0 means note-off in MIDI.
        return std::clamp(velocity + d, 1, 127);
    }
};

void Setup(MidiTrack& t, int channel, int program, int volume, int pan, int reverb, const char* name)
{
    t.Meta(0, 0x03, QByteArray(name));
    const auto ch = static_cast<uint8_t>(channel);
    // A negative program sends no program change, as for the drums, whose channel already selects
    // percussion.
    if (program >= 0)
        t.Add(0, {static_cast<uint8_t>(0xC0 | ch), static_cast<uint8_t>(program)});
    // Controllers 7, 10 and 91 are volume, pan and reverb send; all are set at tick 0, ahead of
    // the notes.
    t.Add(0, {static_cast<uint8_t>(0xB0 | ch), 7, static_cast<uint8_t>(volume)});
    t.Add(0, {static_cast<uint8_t>(0xB0 | ch), 10, static_cast<uint8_t>(pan)});
    t.Add(0, {static_cast<uint8_t>(0xB0 | ch), 91, static_cast<uint8_t>(reverb)});
}

} // namespace

QByteArray BarTune()
{
    const std::vector<Bar>& song = Song();
    const int bars = static_cast<int>(song.size());
    const int finalBar = bars - 2;
    Humaniser human;

    MidiTrack conductor;
    conductor.Meta(0, 0x03, QByteArray("Pierglow blues"));
    conductor.Add(0, {0xFF, 0x58, 0x04, 4, 2, 24, 8});
    // Tempo is given in microseconds per beat: 132 beats a minute makes 454545.
    conductor.Tempo(0, 60000000 / 132);
    // Broaden into the held chord.
    conductor.Tempo(static_cast<uint32_t>(finalBar - 1) * kBar + 2 * kPpq, 60000000 / 118);
    conductor.Tempo(static_cast<uint32_t>(finalBar) * kBar, 60000000 / 100);

    MidiTrack bass, piano, sax, drums;
    Setup(bass, kBass, 32, 110, 52, 30, "Bass");
    Setup(piano, kPiano, 0, 84, 78, 50, "Piano");
    Setup(sax, kSax, 66, 104, 44, 60, "Tenor saxophone");
    Setup(drums, kDrums, -1, 90, 64, 40, "Drums");

    for (int b = 0; b < bars; ++b) {
        const Bar& bar = song[static_cast<size_t>(b)];
        const uint32_t start = static_cast<uint32_t>(b) * kBar;
        const bool last = b >= finalBar;
        // 0 stands for no following bar, which cannot clash with a real root since those start at
        // 33.
        const int next = b + 1 < bars ? ChordOf(song[static_cast<size_t>(b) + 1].chords.front()).root : 0;

        // Walking bass: chord tones, then a step into the next root.
        if (!last) {
            std::vector<int> line;
            if (bar.chords.size() == 1) {
                const Chord c = ChordOf(bar.chords[0]);
                // The fourth beat sits a semitone from the next root. F7 before Bb7 gives 41, 45,
                // 48 and then 35, just above 34.
                line = {c.root, c.root + c.third, c.root + 7, next ? next + (next > c.root + 7 ? -1 : 1) : c.root};
            } else {
                const Chord c1 = ChordOf(bar.chords[0]);
                const Chord c2 = ChordOf(bar.chords[1]);
                // Each chord gets two beats. F7 and D7 before Gm7 give 41, 48, 38 and then 42,
                // leading up to 43.
                line = {c1.root, c1.root + 7, c2.root, next ? next + (next > c2.root ? -1 : 1) : c2.root + 7};
            }
            for (int beat = 0; beat < 4; ++beat) {
                int key = line[static_cast<size_t>(beat)];
                // The range 28 to 55 is wider than an octave, so the two loops cannot undo each
                // other.
                while (key > 55)
                    key -= 12;
                while (key < 28)
                    key += 12;
                // Stopping 30 ticks early releases a key before the next beat can strike it again.
                bass.Note(start + static_cast<uint32_t>(beat) * kPpq, kPpq - 30, kBass, key,
                          human.Vary(beat % 2 ? 86 : 98, 6));
            }
        } else if (b == finalBar) {
            // Five beats long (2400 ticks), so it rings on into the last bar, which adds no bass
            // of its own.
            bass.Note(start, 2 * kBar - 3 * kPpq, kBass, ChordOf("F6").root, 100);
        }

        // Piano: rootless voicings on one and the "and" of two of each chord.
        for (qsizetype ci = 0; ci < bar.chords.size(); ++ci) {
            const Chord c = ChordOf(bar.chords[ci]);
            std::vector<int> voice;
            for (int interval : {c.third, c.seventh, c.colour}) {
                int key = c.root + interval;
                // Folding into 55 to 72 keeps the hand in one place: F7's 45, 51 and 55 become 57,
                // 63 and 55.
                while (key < 55)
                    key += 12;
                while (key > 72)
                    key -= 12;
                voice.push_back(key);
            }
            const uint32_t half = bar.chords.size() == 2 ? 2 * kPpq : 0;
            const uint32_t at = start + static_cast<uint32_t>(ci) * half;
            if (last) {
                if (b == finalBar) {
                    for (int key : voice)
                        piano.Note(at, 2 * kBar - 3 * kPpq, kPiano, key, 70);
                    piano.Note(at, 2 * kBar - 3 * kPpq, kPiano, c.root + 24, 66);
                }
                // The last bar adds nothing, as the chord struck in the bar before is still
                // sounding.
                continue;
            }
            for (int key : voice)
                piano.Note(at, kPpq - 60, kPiano, key, human.Vary(64, 6));
            // 800 ticks after the chord. In a two-chord bar only the first chord gets this push,
            // which ends at 960, just as the second chord starts.
            const uint32_t push = at + kPpq + kPpq * 2 / 3;
            if (bar.chords.size() == 1 || ci == 0)
                for (int key : voice)
                    piano.Note(push, kPpq / 3, kPiano, key, human.Vary(58, 6));
            if (bar.chords.size() == 1)
                for (int key : voice)
                    piano.Note(at + 3 * kPpq + kPpq * 2 / 3, kPpq / 3, kPiano, key, human.Vary(52, 6));
        }

        // Saxophone.
        for (const QString& token : bar.melody.split(' ', Qt::SkipEmptyParts)) {
            const QStringList f = token.split(':');
            const int pos = f[0].toInt();
            const int len = f[1].toInt();
            const uint32_t on = Eighth(b, pos);
            // Carries an end past the bar line into the next bar: "7:1" ends at position 0 there,
            // and "0:14" at position 6.
            const uint32_t off = Eighth(b + (pos + len) / 8, (pos + len) % 8);
            // The line sounds an octave below its written notes. The length must be at least 1, or
            // the unsigned subtraction would wrap.
            sax.Note(on, off - on - 24, kSax, NoteNumber(f[2]) - 12, human.Vary(pos % 2 ? 84 : 96, 5));
        }

        // Drums: ride with the skip beat, hi-hat on two and four, a feathered kick.
        if (!last) {
            for (int beat = 0; beat < 4; ++beat) {
                const uint32_t at = start + static_cast<uint32_t>(beat) * kPpq;
                drums.Note(at, 60, kDrums, 51, human.Vary(beat % 2 ? 84 : 72, 5));
                if (beat % 2) {
                    drums.Note(at + kPpq * 2 / 3, 60, kDrums, 51, human.Vary(58, 5));
                    drums.Note(at, 60, kDrums, 44, human.Vary(70, 4));
                }
                drums.Note(at, 60, kDrums, 36, human.Vary(34, 4));
            }
            // Brush ghost notes, and a fill into the tag and the end.
            if (b == 13 || b == finalBar - 1)
                for (int i = 0; i < 6; ++i)
                    drums.Note(start + 2 * kPpq + static_cast<uint32_t>(i) * kPpq / 3, 60, kDrums, 38,
                               human.Vary(60 + i * 8, 4));
            else
                drums.Note(start + 3 * kPpq + kPpq * 2 / 3, 60, kDrums, 38, human.Vary(40, 6));
        }
        // A crash marks the start of the head and the held chord. The final bar skips the beat
        // loop above, so these are its only drum hits.
        if (b == 2 || b == finalBar) {
            drums.Note(start, kBar, kDrums, 49, b == finalBar ? 96 : 80);
            drums.Note(start, 60, kDrums, 36, 80);
        }
    }
    // The conductor goes first, where a multi-track MIDI file keeps its tempo map; kPpq must be
    // the resolution the ticks were computed in.
    return Smf({conductor, bass, piano, sax, drums}, kPpq);
}

} // namespace gen
