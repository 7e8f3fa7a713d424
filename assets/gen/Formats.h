#pragma once
// Byte-exact writers for the fixed file formats the game ships: device-
// independent bitmaps and BMP files, a 4-bit icon, an 8-bit RIFF WAVE, a
// version block and a standard MIDI file.

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>

#include <cstdint>
#include <utility>
#include <vector>

namespace gen {

// 40-byte information header and bottom-up BGR rows, no file header.
QByteArray Dib24(const QImage& image);
// A complete 24-bit BMP file.
QByteArray Bmp24(const QImage& image);
// A complete 8-bit BMP file with a 256-entry colour table; the image must be
// Format_Indexed8 (its table is padded to 256 entries).
QByteArray Bmp8(const QImage& indexed);

// Icon image of 32 x 32 in 4 bits: header (height doubled), 16 colours,
// colour bits, mask. `indexed` is Format_Indexed8 with at most 16 colours;
// pixels where `transparent` is set get mask bit 1.
QByteArray IconImage4(const QImage& indexed, const QImage& transparent);
// A one-image .ico file around such an image.
QByteArray IcoFile(const QByteArray& iconImage);
// The icon group resource: one entry naming icon `id`.
QByteArray GroupIcon(const QByteArray& iconImage, int id);

// RIFF WAVE: fmt (PCM, mono, 8-bit), fact, data, in this order.
QByteArray Wave8(const std::vector<uint8_t>& samples, int rate);

struct VersionStrings {
    QString languageCodePage; // e.g. "041104B0"
    std::vector<std::pair<QString, QString>> strings;
};
// A version block: fixed part for 1.0.0.0, one string table, translation.
QByteArray VersionBlock(const VersionStrings& info, uint16_t language, uint16_t codePage);

// One MIDI track: delta-timed events, end-of-track appended.
class MidiTrack {
public:
    // Absolute tick; events may be added in any order.
    void Add(uint32_t tick, std::vector<uint8_t> bytes);
    void Note(uint32_t tick, uint32_t length, int channel, int key, int velocity);
    void Tempo(uint32_t tick, uint32_t microsPerQuarter);
    void Meta(uint32_t tick, uint8_t type, const QByteArray& data);
    QByteArray Bytes() const;

private:
    struct Event {
        uint32_t tick;
        uint32_t order;
        std::vector<uint8_t> bytes;
    };
    std::vector<Event> events_;
};
// Format 1 standard MIDI file.
QByteArray Smf(const std::vector<MidiTrack>& tracks, uint16_t ticksPerQuarter);

} // namespace gen
