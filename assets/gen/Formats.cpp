/*
 * Turns images, sound samples, version strings and note events into the bytes of bitmap, icon,
 * wave, version resource and MIDI data. Small append helpers fix the byte order: little-endian for
 * the Windows formats, big-endian for MIDI and the icon's mask. Lengths that stand before their
 * data are computed in advance, patched in afterwards (BeginNode and EndNode), or taken from a
 * body built first (MidiTrack::Bytes). Images that do not fit a palette format raise an exception.
 */
#include "Formats.h"

#include <QtEndian>

#include <algorithm>
#include <stdexcept>

namespace gen {
namespace {

// Keeps only the low byte, so the wider helpers can pass a shifted value without masking it.
void U8(QByteArray& out, unsigned v) { out.append(static_cast<char>(v & 0xFF)); }
void U16(QByteArray& out, unsigned v)
{
    U8(out, v);
    U8(out, v >> 8);
}
void U32(QByteArray& out, uint32_t v)
{
    U16(out, v & 0xFFFF);
    U16(out, v >> 16);
}
void BE16(QByteArray& out, unsigned v)
{
    U8(out, v >> 8);
    U8(out, v);
}
void BE32(QByteArray& out, uint32_t v)
{
    BE16(out, v >> 16);
    BE16(out, v & 0xFFFF);
}
// Overwrites two bytes in place; they must already exist in the buffer.
void Put16(QByteArray& out, qsizetype at, unsigned v)
{
    qToLittleEndian<quint16>(static_cast<quint16>(v), out.data() + at);
}
// Blue, green, red and a zero byte per entry; black past the image's own colours.
void ColourTable(QByteArray& out, const QList<QRgb>& table, int entries)
{
    for (int i = 0; i < entries; ++i) {
        const QRgb c = i < table.size() ? table[i] : qRgb(0, 0, 0);
        U8(out, qBlue(c));
        U8(out, qGreen(c));
        U8(out, qRed(c));
        U8(out, 0);
    }
}
// Alignment is counted from the start of the buffer, so the version block has to be built in one
// buffer from its first byte.
void Pad4(QByteArray& out)
{
    while (out.size() % 4)
        out.append('\0');
}

void InfoHeader(QByteArray& out, int width, int height, int bits, uint32_t imageBytes,
                uint32_t colours)
{
    U32(out, 40);
    U32(out, static_cast<uint32_t>(width));
    // A positive height means that rows are stored bottom-up, which is why the writers loop from
    // the last row to the first.
    U32(out, static_cast<uint32_t>(height));
    U16(out, 1);
    U16(out, bits);
    U32(out, 0); // no compression
    U32(out, imageBytes);
    U32(out, 0);
    U32(out, 0);
    U32(out, colours);
    U32(out, 0);
}

QByteArray FileHeader(uint32_t fileSize, uint32_t dataOffset)
{
    QByteArray out;
    out.append("BM");
    U32(out, fileSize);
    U32(out, 0);
    U32(out, dataOffset);
    return out;
}

} // namespace

QByteArray Dib24(const QImage& source)
{
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    const int w = image.width();
    const int h = image.height();
    // Rows are padded to a multiple of four bytes: a width of 83 needs 249 bytes and takes 252.
    const int stride = (w * 3 + 3) & ~3;
    QByteArray out;
    InfoHeader(out, w, h, 24, static_cast<uint32_t>(stride * h), 0);
    for (int y = h - 1; y >= 0; --y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            U8(out, qBlue(row[x]));
            U8(out, qGreen(row[x]));
            U8(out, qRed(row[x]));
        }
        for (int pad = w * 3; pad < stride; ++pad)
            U8(out, 0);
    }
    return out;
}

QByteArray Bmp24(const QImage& image)
{
    const QByteArray dib = Dib24(image);
    // The pixels start at 54: 14 bytes of file header plus 40 of info header, with no colour table
    // at this depth.
    return FileHeader(static_cast<uint32_t>(14 + dib.size()), 54) + dib;
}

QByteArray Bmp8(const QImage& indexed)
{
    if (indexed.format() != QImage::Format_Indexed8 || indexed.colorCount() > 256)
        throw std::runtime_error("Bmp8 needs an indexed image");
    const int w = indexed.width();
    const int h = indexed.height();
    const int stride = (w + 3) & ~3;
    QByteArray dib;
    InfoHeader(dib, w, h, 8, static_cast<uint32_t>(stride * h), 256);
    // All 256 entries are written even for fewer colours, so the pixel offset is always 14 + 40 +
    // 1024 = 1078.
    ColourTable(dib, indexed.colorTable(), 256);
    for (int y = h - 1; y >= 0; --y) {
        const uchar* row = indexed.constScanLine(y);
        // Copies just the w index bytes; the padding is written separately as zeros because the
        // image's own row padding has no defined content.
        dib.append(reinterpret_cast<const char*>(row), w);
        for (int pad = w; pad < stride; ++pad)
            U8(dib, 0);
    }
    return FileHeader(static_cast<uint32_t>(14 + dib.size()), 14 + 40 + 1024) + dib;
}

QByteArray IconImage4(const QImage& indexed, const QImage& transparent)
{
    if (indexed.format() != QImage::Format_Indexed8 || indexed.size() != QSize(32, 32)
        || indexed.colorCount() > 16 || transparent.size() != indexed.size())
        throw std::runtime_error("IconImage4 needs a 32 x 32 image in 16 colours");
    QByteArray out;
    // The height is 64 because the colour rows and the mask rows are counted together. They take
    // 32 x 16 = 512 and 32 x 4 = 128 bytes.
    InfoHeader(out, 32, 64, 4, 512 + 128, 0);
    ColourTable(out, indexed.colorTable(), 16);
    const QImage mask = transparent.convertToFormat(QImage::Format_RGB32);
    for (int y = 31; y >= 0; --y) {
        const uchar* row = indexed.constScanLine(y);
        for (int x = 0; x < 32; x += 2) {
            // In `transparent`, light pixels mark the clear parts and dark ones the icon.
            const bool clear0 = qGray(mask.pixel(x, y)) > 127;
            const bool clear1 = qGray(mask.pixel(x + 1, y)) > 127;
            // Transparent pixels keep colour 0 so that XOR leaves the screen as it is.
            const unsigned hi = clear0 ? 0 : row[x];
            const unsigned lo = clear1 ? 0 : row[x + 1];
            U8(out, (hi << 4) | lo);
        }
    }
    for (int y = 31; y >= 0; --y) {
        uint32_t bits = 0;
        for (int x = 0; x < 32; ++x)
            if (qGray(mask.pixel(x, y)) > 127)
                bits |= 0x80000000u >> x;
        // The leftmost pixel is the top bit of the first byte, hence big-endian. With only x = 0
        // clear the bytes are 80 00 00 00; little-endian order would move that bit to x = 24.
        BE32(out, bits);
    }
    return out;
}

QByteArray IcoFile(const QByteArray& iconImage)
{
    QByteArray out;
    U16(out, 0);
    U16(out, 1); // icon
    U16(out, 1); // one image
    U8(out, 32);
    U8(out, 32);
    U8(out, 16);
    U8(out, 0);
    U16(out, 1);
    U16(out, 4);
    U32(out, static_cast<uint32_t>(iconImage.size()));
    // The image follows the 6-byte directory and its single 16-byte entry, at offset 22.
    U32(out, 6 + 16);
    return out + iconImage;
}

QByteArray GroupIcon(const QByteArray& iconImage, int id)
{
    QByteArray out;
    U16(out, 0);
    U16(out, 1);
    U16(out, 1);
    U8(out, 32);
    U8(out, 32);
    U8(out, 16);
    U8(out, 0);
    U16(out, 1);
    U16(out, 4);
    U32(out, static_cast<uint32_t>(iconImage.size()));
    // Same entry as in IcoFile, except that a 16-bit resource id replaces the 32-bit offset: the
    // image is stored separately under that id.
    U16(out, static_cast<unsigned>(id));
    return out;
}

QByteArray Wave8(const std::vector<uint8_t>& samples, int rate)
{
    const auto n = static_cast<uint32_t>(samples.size());
    QByteArray out;
    out.append("RIFF");
    // Counts everything after this field, including the pad byte that the data chunk's own length
    // leaves out. Five samples give 4 + 24 + 12 + 8 + 6 = 54.
    U32(out, 4 + (8 + 16) + (8 + 4) + (8 + n + (n & 1)));
    out.append("WAVE");
    out.append("fmt ");
    U32(out, 16);
    U16(out, 1);
    U16(out, 1);
    U32(out, static_cast<uint32_t>(rate));
    // Bytes per second equal the sample rate, since mono 8-bit sound takes one byte per sample.
    U32(out, static_cast<uint32_t>(rate));
    U16(out, 1);
    U16(out, 8);
    out.append("fact");
    U32(out, 4);
    U32(out, n);
    out.append("data");
    U32(out, n);
    out.append(reinterpret_cast<const char*>(samples.data()), static_cast<qsizetype>(n));
    if (n & 1)
        U8(out, 0);
    return out;
}

namespace {

// Header of one node: length (patched later), value length, type, key.
qsizetype BeginNode(QByteArray& out, unsigned valueLength, unsigned type, const QString& key)
{
    // Padding before the start belongs to the parent's length, not to this node's.
    Pad4(out);
    const qsizetype start = out.size();
    U16(out, 0);
    U16(out, valueLength);
    U16(out, type);
    for (QChar c : key)
        U16(out, c.unicode());
    U16(out, 0);
    // Aligns the value: the key "Translation" ends at 6 + 24 = 30 bytes, so its value begins at
    // 32.
    Pad4(out);
    return start;
}
// Call this once the value and all children are written, inner nodes before outer ones, because
// the length runs to the current end of the buffer.
void EndNode(QByteArray& out, qsizetype start) { Put16(out, start, static_cast<unsigned>(out.size() - start)); }

} // namespace

QByteArray VersionBlock(const VersionStrings& info, uint16_t language, uint16_t codePage)
{
    QByteArray out;
    // The 52 bytes are the thirteen 32-bit fields that follow.
    const qsizetype root = BeginNode(out, 52, 0, QStringLiteral("VS_VERSION_INFO"));
    U32(out, 0xFEEF04BD);
    U32(out, 0x00010000);
    U32(out, 0x00010000); // file version 1.0
    U32(out, 0x00000000); // .0.0
    U32(out, 0x00010000); // product version 1.0
    U32(out, 0x00000000);
    U32(out, 0x3F);       // flags mask
    U32(out, 0);          // no flags
    U32(out, 0x00000004); // 32-bit Windows
    U32(out, 0x00000001); // application
    U32(out, 0);
    U32(out, 0);
    U32(out, 0);

    const qsizetype sfi = BeginNode(out, 0, 1, QStringLiteral("StringFileInfo"));
    const qsizetype table = BeginNode(out, 0, 1, info.languageCodePage);
    for (const auto& [key, value] : info.strings) {
        // For text nodes the length counts UTF-16 units including the terminator, not bytes.
        const qsizetype s = BeginNode(out, static_cast<unsigned>(value.size() + 1), 1, key);
        for (QChar c : value)
            U16(out, c.unicode());
        U16(out, 0);
        EndNode(out, s);
    }
    Pad4(out);
    EndNode(out, table);
    EndNode(out, sfi);

    const qsizetype vfi = BeginNode(out, 0, 1, QStringLiteral("VarFileInfo"));
    const qsizetype var = BeginNode(out, 4, 0, QStringLiteral("Translation"));
    U16(out, language);
    U16(out, codePage);
    EndNode(out, var);
    EndNode(out, vfi);
    EndNode(out, root);
    return out;
}

void MidiTrack::Add(uint32_t tick, std::vector<uint8_t> bytes)
{
    // Events may arrive in any tick order, but not empty: Bytes() reads the first byte of each
    // one.
    events_.push_back({tick, static_cast<uint32_t>(events_.size()), std::move(bytes)});
}

// Key and velocity must be 0 to 127, as a higher byte would read as a new status. The length must
// be above 0, or the note-off would sort before its own note-on and the note would keep sounding.
void MidiTrack::Note(uint32_t tick, uint32_t length, int channel, int key, int velocity)
{
    const auto ch = static_cast<uint8_t>(channel & 0x0F);
    Add(tick, {static_cast<uint8_t>(0x90 | ch), static_cast<uint8_t>(key), static_cast<uint8_t>(velocity)});
    // A note-off sorts before a note-on at the same tick (see Bytes()).
    Add(tick + length, {static_cast<uint8_t>(0x80 | ch), static_cast<uint8_t>(key), 0});
}

void MidiTrack::Tempo(uint32_t tick, uint32_t us)
{
    // Microseconds per quarter note in three bytes, high byte first: 500000 becomes 07 A1 20,
    // which is 120 beats a minute.
    Add(tick, {0xFF, 0x51, 0x03, static_cast<uint8_t>(us >> 16), static_cast<uint8_t>(us >> 8),
               static_cast<uint8_t>(us)});
}

void MidiTrack::Meta(uint32_t tick, uint8_t type, const QByteArray& data)
{
    // The length is a single byte, so the data may hold at most 127 bytes; 128 would set the
    // continuation bit.
    std::vector<uint8_t> bytes{0xFF, type, static_cast<uint8_t>(data.size())};
    for (char c : data)
        bytes.push_back(static_cast<uint8_t>(c));
    Add(tick, std::move(bytes));
}

QByteArray MidiTrack::Bytes() const
{
    std::vector<Event> sorted = events_;
    // When a key is repeated without a gap, the old note must end before the new one starts, or
    // the note-off would silence the new one. Other ties keep their order of adding.
    auto rank = [](const Event& e) { return (e.bytes[0] & 0xF0) == 0x80 ? 0 : 1; };
    std::stable_sort(sorted.begin(), sorted.end(), [&](const Event& a, const Event& b) {
        if (a.tick != b.tick)
            return a.tick < b.tick;
        return rank(a) < rank(b);
    });
    QByteArray body;
    uint32_t now = 0;
    auto varLen = [&](uint32_t v) {
        uint8_t buf[5];
        int n = 0;
        // Seven bits per byte are collected lowest first and written in reverse, with the top bit
        // set on all but the last: 480 becomes 83 60. Five bytes suffice for 32 bits, and zero
        // still yields one byte.
        buf[n++] = v & 0x7F;
        while (v >>= 7)
            buf[n++] = 0x80 | (v & 0x7F);
        while (n--)
            U8(body, buf[n]);
    };
    for (const Event& e : sorted) {
        // Times are stored as distances from the previous event; the sorting keeps this
        // subtraction from going below zero.
        varLen(e.tick - now);
        now = e.tick;
        for (uint8_t b : e.bytes)
            U8(body, b);
    }
    // The end-of-track event is required and follows the last event at once, even in a track
    // without events.
    varLen(0);
    U8(body, 0xFF);
    U8(body, 0x2F);
    U8(body, 0x00);
    QByteArray out("MTrk");
    BE32(out, static_cast<uint32_t>(body.size()));
    return out + body;
}

QByteArray Smf(const std::vector<MidiTrack>& tracks, uint16_t ticksPerQuarter)
{
    QByteArray out("MThd");
    BE32(out, 6);
    // Format 1: the tracks play together and share one time base.
    BE16(out, 1);
    BE16(out, static_cast<unsigned>(tracks.size()));
    // Must stay below 0x8000, since the top bit would switch the field to time-code units.
    BE16(out, ticksPerQuarter);
    for (const MidiTrack& t : tracks)
        out += t.Bytes();
    return out;
}

} // namespace gen
