// The compiled-in resources and stored pictures, read back as the program and
// the shell see them: sizes, header fields and chunk layouts.

#include "platform/Resources.h"

#include <QFile>
#include <QImage>
#include <QtEndian>
#include <gtest/gtest.h>

#include <map>

namespace {

// A path that cannot be opened gives an empty array, which then fails the caller's size check.
QByteArray Read(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// These readers check no bounds: `at` must leave the whole field inside the array.
const uchar* U(const QByteArray& b) { return reinterpret_cast<const uchar*>(b.constData()); }
quint16 Le16(const QByteArray& b, qsizetype at) { return qFromLittleEndian<quint16>(U(b) + at); }
quint32 Le32(const QByteArray& b, qsizetype at) { return qFromLittleEndian<quint32>(U(b) + at); }
qint32 LeS32(const QByteArray& b, qsizetype at) { return qFromLittleEndian<qint32>(U(b) + at); }
quint32 Be32(const QByteArray& b, qsizetype at) { return qFromBigEndian<quint32>(U(b) + at); }
quint16 Be16(const QByteArray& b, qsizetype at) { return qFromBigEndian<quint16>(U(b) + at); }

struct Info {
    int width, height, bits;
};

// 40-byte information header at `at`: uncompressed, one plane, bottom-up.
void ExpectInfoHeader(const QByteArray& b, qsizetype at, Info want, quint32 colours)
{
    // A failed ASSERT leaves only this helper; the test that called it runs on.
    ASSERT_GE(b.size(), at + 40);
    EXPECT_EQ(Le32(b, at), 40u);
    EXPECT_EQ(LeS32(b, at + 4), want.width);
    EXPECT_EQ(LeS32(b, at + 8), want.height);
    EXPECT_EQ(Le16(b, at + 12), 1);
    EXPECT_EQ(Le16(b, at + 14), want.bits);
    EXPECT_EQ(Le32(b, at + 16), 0u);
    EXPECT_EQ(Le32(b, at + 32), colours);
}

TEST(Resources, BitmapsAreHeaderlessDibsTheLoaderReads)
{
    const struct {
        int id;
        Info info;
        // Header plus pixels: 40 + 64 rows * 192 bytes = 12328, and 40 + 95 * 192 = 18280. A row
        // of 64 pixels takes 192 bytes and needs no padding.
        qsizetype bytes;
    } cases[] = {
        {101, {64, 64, 24}, 12328}, {102, {64, 64, 24}, 12328}, {103, {64, 64, 24}, 12328},
        {201, {64, 95, 24}, 18280}, {202, {64, 95, 24}, 18280},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const QByteArray dib = pg::LoadResData(c.id, "BITMAP");
        ASSERT_EQ(dib.size(), c.bytes);
        ExpectInfoHeader(dib, 0, c.info, 0);
        const QImage image = pg::DibToImage(dib);
        // A DIB that the loader refuses comes back as a null image of size 0x0, so this also shows
        // that it was accepted.
        EXPECT_EQ(image.size(), QSize(c.info.width, c.info.height));
    }
    // The three gate pictures and the portraits all differ from each other.
    EXPECT_NE(pg::LoadResData(201, "BITMAP"), pg::LoadResData(202, "BITMAP"));
    EXPECT_NE(pg::LoadResData(102, "BITMAP"), pg::LoadResData(103, "BITMAP"));
}

TEST(Resources, StoredPicturesHaveTheSizesTheWindowsNeed)
{
    const struct {
        const char* form;
        const char* name;
        Info info;
    } cases[] = {
        {"frmMain", "background.bmp", {586, 409, 24}}, {"frmMain", "Image1.bmp", {60, 48, 24}},
        {"frmMain", "Image2.bmp", {60, 48, 24}},       {"frmMain", "Image3.bmp", {60, 48, 24}},
        {"frmMain", "Image4.bmp", {60, 48, 24}},       {"frmMain", "imgGate.bmp", {64, 95, 24}},
        {"frmMain", "imgOrg0.bmp", {48, 48, 24}},      {"frmMain", "imgOrg1.bmp", {48, 48, 24}},
        {"frmMain", "imgOrg2.bmp", {48, 48, 24}},      {"frmMain", "imgOrg3.bmp", {48, 48, 24}},
        {"frmMain", "imgOrg4.bmp", {48, 48, 24}},      {"frmMain", "imgOrg5.bmp", {48, 48, 24}},
        {"frmMain", "imgOrg6.bmp", {48, 48, 24}},      {"frmMain", "imgOrg7.bmp", {48, 48, 24}},
        {"frmMain", "imgOrg8.bmp", {48, 48, 24}},      {"frmMes", "background.bmp", {367, 103, 24}},
        {"frmMes", "Picture1.bmp", {64, 64, 24}},      {"frmOver", "background.bmp", {265, 175, 24}},
        {"frmTitle", "background.bmp", {318, 231, 8}}, {"frmAbout", "Image1.bmp", {83, 95, 24}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.form) + "/" + c.name);
        const QByteArray bmp = Read(pg::StoredPicturePath(c.form, c.name));
        // The 14-byte file header and the 40-byte information header must be there before their
        // fields are read.
        ASSERT_GE(bmp.size(), 54);
        EXPECT_EQ(bmp.left(2), "BM");
        // An 8-bit picture carries a table of 256 four-byte colours, so its pixels begin at 54 +
        // 1024 = 1078; a 24-bit picture's begin at 54.
        const quint32 colours = c.info.bits == 8 ? 256 : 0;
        // Padded row length: 586 pixels at 24 bits take 1758 bytes, rounded up to 1760; 318 pixels
        // at 8 bits round up to 320.
        const qsizetype stride = ((c.info.width * c.info.bits / 8) + 3) & ~3;
        const qsizetype offset = 54 + colours * 4;
        EXPECT_EQ(Le32(bmp, 2), static_cast<quint32>(bmp.size()));
        EXPECT_EQ(Le32(bmp, 10), static_cast<quint32>(offset));
        EXPECT_EQ(bmp.size(), offset + stride * c.info.height);
        ExpectInfoHeader(bmp, 14, c.info, colours);
        const QImage image = QImage::fromData(bmp, "BMP");
        EXPECT_EQ(image.size(), QSize(c.info.width, c.info.height));
    }
    // The placeholder portrait is none of the portraits the messages show.
    const QByteArray placeholder = Read(pg::StoredPicturePath("frmMes", "Picture1.bmp")).mid(14);
    // Without its 14-byte file header a stored picture has the same form as a BITMAP resource, so
    // the two compare byte for byte.
    for (int id : {101, 102, 103})
        EXPECT_NE(placeholder, pg::LoadResData(id, "BITMAP")) << id;
    // The stored gate is a third picture beside the hover and pressed ones.
    const QByteArray gate = Read(pg::StoredPicturePath("frmMain", "imgGate.bmp")).mid(14);
    for (int id : {201, 202})
        EXPECT_NE(gate, pg::LoadResData(id, "BITMAP")) << id;
}

TEST(Resources, HitSoundIsAShortEightBitWave)
{
    const QByteArray wav = pg::LoadResData(101, "CUSTOM");
    // The chunks add up: 12 bytes of RIFF header, 24 of fmt, 12 of fact, 8 of data header and 4376
    // samples make 4432.
    ASSERT_EQ(wav.size(), 4432);
    EXPECT_EQ(wav.left(4), "RIFF");
    // The RIFF length leaves out the tag and the length field itself, hence the 8.
    EXPECT_EQ(Le32(wav, 4), 4432u - 8);
    EXPECT_EQ(wav.mid(8, 4), "WAVE");
    // fmt, fact, data, in this order.
    EXPECT_EQ(wav.mid(12, 4), "fmt ");
    EXPECT_EQ(Le32(wav, 16), 16u);
    EXPECT_EQ(Le16(wav, 20), 1);     // PCM
    EXPECT_EQ(Le16(wav, 22), 1);     // mono
    EXPECT_EQ(Le32(wav, 24), 22050u);
    // Bytes per second equal the sample rate, since one mono 8-bit sample is one byte.
    EXPECT_EQ(Le32(wav, 28), 22050u);
    EXPECT_EQ(Le16(wav, 32), 1);
    EXPECT_EQ(Le16(wav, 34), 8);
    EXPECT_EQ(wav.mid(36, 4), "fact");
    EXPECT_EQ(Le32(wav, 40), 4u);
    // The fact chunk counts samples and the data chunk counts bytes; at one byte a sample both are
    // 4376, about 0.2 seconds.
    EXPECT_EQ(Le32(wav, 44), 4376u);
    EXPECT_EQ(wav.mid(48, 4), "data");
    EXPECT_EQ(Le32(wav, 52), 4376u);
    // A loud start and a tail that has died away to silence (128), so no click.
    const auto* s = U(wav) + 56;
    // Eight-bit samples are unsigned with silence at 128, so loudness is the distance from 128 on
    // either side. The first 1000 samples cover about 45 ms.
    int peak = 0;
    for (int i = 0; i < 1000; ++i)
        peak = std::max(peak, std::abs(s[i] - 128));
    EXPECT_GT(peak, 80);
    for (int i = 4376 - 50; i < 4376; ++i)
        EXPECT_LE(std::abs(s[i] - 128), 2) << i;
}

TEST(Resources, IconGroupNamesTheOneIconImage)
{
    const QByteArray group = pg::LoadResData(1, "GROUP_ICON");
    // A 6-byte directory header and one 14-byte entry.
    ASSERT_EQ(group.size(), 20);
    EXPECT_EQ(Le16(group, 0), 0);
    EXPECT_EQ(Le16(group, 2), 1);
    EXPECT_EQ(Le16(group, 4), 1);
    EXPECT_EQ(U(group)[6], 32);
    EXPECT_EQ(U(group)[7], 32);
    EXPECT_EQ(U(group)[8], 16);
    EXPECT_EQ(U(group)[9], 0);
    EXPECT_EQ(Le16(group, 10), 1);
    EXPECT_EQ(Le16(group, 12), 4);
    EXPECT_EQ(Le32(group, 14), 744u);
    // The entry ends with the number of the ICON resource that holds the image, which is loaded
    // next.
    EXPECT_EQ(Le16(group, 18), 30001);

    const QByteArray icon = pg::LoadResData(30001, "ICON");
    // 40 bytes of header, 16 * 4 of palette, 32 rows * 16 of 4-bit pixels and 32 rows * 4 of
    // one-bit mask make 744.
    ASSERT_EQ(icon.size(), 744);
    EXPECT_EQ(Le32(icon, 0), 40u);
    EXPECT_EQ(LeS32(icon, 4), 32);
    // An icon's header counts the colour rows and the mask rows together: 32 + 32.
    EXPECT_EQ(LeS32(icon, 8), 64);
    EXPECT_EQ(Le16(icon, 12), 1);
    EXPECT_EQ(Le16(icon, 14), 4);
    EXPECT_EQ(Le32(icon, 16), 0u);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(U(icon)[40 + i * 4 + 3], 0) << "colour " << i;

    // The window's icon file carries the very same image, and is readable.
    const QByteArray ico = Read(pg::StoredPicturePath("frmMain", "icon.ico"));
    // An entry in an .ico file has 16 bytes, not 14, because it ends with a 4-byte file offset
    // where the group has a 2-byte resource number.
    ASSERT_EQ(ico.size(), 6 + 16 + 744);
    EXPECT_EQ(Le16(ico, 2), 1);
    EXPECT_EQ(Le16(ico, 4), 1);
    // Size, colours, planes, depth and byte count are laid out alike in both kinds of entry; only
    // what follows differs.
    EXPECT_EQ(ico.mid(6, 12), group.mid(6, 12));
    // The image begins right after the directory: 6 + 16 = 22.
    EXPECT_EQ(Le32(ico, 18), 22u);
    EXPECT_EQ(ico.mid(22), icon);
    const QImage image = QImage::fromData(ico, "ICO");
    ASSERT_EQ(image.size(), QSize(32, 32));
    // Transparent corners, an opaque middle.
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(image.pixel(16, 16)), 255);
}

// One node of a version block: its length, value and children.
struct Node {
    QString key;
    // Raw bytes without the padding that follows them; text is still UTF-16 here.
    QByteArray value;
    std::vector<Node> children;
    // 1 for a text value, 0 for a binary one.
    quint16 type = 0;
};

// Rounds up to a multiple of 4: 38 becomes 40, and 40 stays.
qsizetype Align4(qsizetype v) { return (v + 3) & ~qsizetype(3); }

// Reads three 16-bit words (length, value length, type), a zero-terminated UTF-16 key and the
// value, then calls itself for children until the node's length is used up. Padding is reckoned
// from the start of `b`, so the outermost block has to begin on a multiple of 4.
Node ParseNode(const QByteArray& b, qsizetype at, bool valueInWords)
{
    Node n;
    const quint16 length = Le16(b, at);
    const quint16 valueLength = Le16(b, at + 2);
    n.type = Le16(b, at + 4);
    EXPECT_LE(at + length, b.size());
    qsizetype p = at + 6;
    while (p + 1 < b.size() && Le16(b, p) != 0) {
        n.key += QChar(Le16(b, p));
        p += 2;
    }
    // The 2 steps over the key's terminator. For the root, 6 + 15 * 2 + 2 = 38, so its value
    // begins at 40.
    p = Align4(p + 2);
    // Text in a string table gives its length in 16-bit words, so a length of 5 means 10 bytes;
    // other values give it in bytes.
    const qsizetype valueBytes = valueInWords && n.type == 1 ? valueLength * 2 : valueLength;
    n.value = b.mid(p, valueBytes);
    p = Align4(p + valueBytes);
    while (p < at + length) {
        // The parent decides how its children count. A key of eight characters, such as
        // "041104B0", names a string table, whose children are the strings themselves.
        const bool strings = n.key == "StringFileInfo" || n.key.size() == 8;
        n.children.push_back(ParseNode(b, p, strings));
        // A child's length leaves out the padding behind it, so the next one starts at the
        // rounded-up position.
        p = Align4(p + Le16(b, p));
    }
    return n;
}

TEST(Resources, VersionBlockFields)
{
    const QByteArray v = pg::LoadResData(1, "VERSION");
    ASSERT_EQ(v.size(), 572);
    // The block's first word is its own length, which bounds the parse below, so it has to match
    // before the parse starts.
    ASSERT_EQ(Le16(v, 0), 572);
    const Node root = ParseNode(v, 0, false);
    EXPECT_EQ(root.key, "VS_VERSION_INFO");
    ASSERT_EQ(root.value.size(), 52);
    const QByteArray& f = root.value;
    EXPECT_EQ(Le32(f, 0), 0xFEEF04BDu);
    EXPECT_EQ(Le32(f, 8), 0x00010000u); // file 1.0
    EXPECT_EQ(Le32(f, 12), 0u);         // .0.0
    EXPECT_EQ(Le32(f, 16), 0x00010000u); // product 1.0
    EXPECT_EQ(Le32(f, 20), 0u);
    EXPECT_EQ(Le32(f, 28), 0u);          // no flags
    EXPECT_EQ(Le32(f, 32), 0x4u);        // 32-bit Windows
    EXPECT_EQ(Le32(f, 36), 0x1u);        // application

    ASSERT_EQ(root.children.size(), 2u);
    const Node& sfi = root.children[0];
    EXPECT_EQ(sfi.key, "StringFileInfo");
    ASSERT_EQ(sfi.children.size(), 1u);
    // Language and code page in hexadecimal: 0x0411 is 1041 and 0x04B0 is 1200, the same pair that
    // Translation holds as numbers below.
    EXPECT_EQ(sfi.children[0].key, "041104B0");
    std::map<QString, QString> strings;
    for (const Node& s : sfi.children[0].children) {
        EXPECT_EQ(s.type, 1);
        QString text;
        // Zero words are skipped, which keeps the terminator out of the text.
        for (qsizetype i = 0; i + 1 < s.value.size(); i += 2)
            if (Le16(s.value, i))
                text += QChar(Le16(s.value, i));
        strings[s.key] = text;
    }
    // Looking up a missing key yields an empty string, so an absent entry fails the comparison.
    EXPECT_EQ(strings["FileVersion"], "1.00");
    EXPECT_EQ(strings["ProductVersion"], "1.00");
    EXPECT_EQ(strings["ProductName"], "PIERGLOW");
    for (const char* key : {"CompanyName", "LegalCopyright", "InternalName", "OriginalFilename"})
        EXPECT_FALSE(strings[key].isEmpty()) << key;

    const Node& vfi = root.children[1];
    EXPECT_EQ(vfi.key, "VarFileInfo");
    ASSERT_EQ(vfi.children.size(), 1u);
    EXPECT_EQ(vfi.children[0].key, "Translation");
    ASSERT_EQ(vfi.children[0].value.size(), 4);
    EXPECT_EQ(Le16(vfi.children[0].value, 0), 1041);
    EXPECT_EQ(Le16(vfi.children[0].value, 2), 1200);
}

// Reads a variable-length quantity; false when it runs past `end`.
bool VarLen(const QByteArray& b, qsizetype& p, qsizetype end, quint32& out)
{
    // Each byte gives seven bits, highest group first, and a set top bit announces another byte:
    // 0x81 0x48 is 1 * 128 + 72 = 200.
    out = 0;
    for (int i = 0; i < 4; ++i) {
        if (p >= end)
            return false;
        const uchar c = U(b)[p++];
        out = (out << 7) | (c & 0x7F);
        if (!(c & 0x80))
            return true;
    }
    // A fourth byte that still announces another is refused, so a result never exceeds 28 bits.
    return false;
}

// Walks each track event by event, gathering tempo changes by absolute tick and the latest track
// end, then adds up the playing time from them.
TEST(Tune, IsAWellFormedMidiFileAboutARoundLong)
{
    const QByteArray smf = Read(QStringLiteral(PG_TUNE_PATH));
    ASSERT_GE(smf.size(), 14);
    ASSERT_EQ(smf.left(4), "MThd");
    ASSERT_EQ(Be32(smf, 4), 6u);
    const quint16 format = Be16(smf, 8);
    const quint16 tracks = Be16(smf, 10);
    const quint16 division = Be16(smf, 12);
    // In formats 0 and 1 the tracks share one time line, which is what lets their tempo changes go
    // into a single map.
    EXPECT_LE(format, 1);
    ASSERT_GE(tracks, 1);
    ASSERT_EQ(division & 0x8000, 0); // ticks per quarter note
    // MIDI's default of 500000 microseconds per quarter note holds until a tempo event; one at
    // tick 0 replaces this entry.
    std::map<quint64, quint32> tempo{{0, 500000}};
    quint64 lastTick = 0;
    int notes = 0;
    qsizetype p = 14;
    for (int t = 0; t < tracks; ++t) {
        ASSERT_LE(p + 8, smf.size());
        ASSERT_EQ(smf.mid(p, 4), "MTrk") << t;
        const qsizetype end = p + 8 + Be32(smf, p + 4);
        ASSERT_LE(end, smf.size());
        p += 8;
        quint64 tick = 0;
        uchar status = 0;
        bool ended = false;
        while (p < end && !ended) {
            quint32 delta;
            ASSERT_TRUE(VarLen(smf, p, end, delta));
            tick += delta;
            ASSERT_LT(p, end);
            uchar c = U(smf)[p];
            // A byte with its top bit clear is already data under the previous status, so it is
            // left unread for the branches below.
            if (c & 0x80) {
                status = c;
                ++p;
            }
            ASSERT_NE(status, 0) << "running status without a status byte";
            if (status == 0xFF) {
                ASSERT_LT(p, end);
                const uchar type = U(smf)[p++];
                quint32 len;
                ASSERT_TRUE(VarLen(smf, p, end, len));
                ASSERT_LE(p + len, end);
                if (type == 0x51 && len == 3)
                    tempo[tick] = (U(smf)[p] << 16) | (U(smf)[p + 1] << 8) | U(smf)[p + 2];
                // Type 0x2F is the end-of-track event.
                ended = type == 0x2F;
                p += len;
                // Meta and system exclusive events end running status; zero makes the check above
                // fail if the next event brings no status byte of its own.
                status = 0;
            } else if (status == 0xF0 || status == 0xF7) {
                quint32 len;
                ASSERT_TRUE(VarLen(smf, p, end, len));
                p += len;
                status = 0;
            } else {
                const int kind = status & 0xF0;
                // Program change and channel pressure carry one data byte, the other channel
                // messages two.
                const int data = (kind == 0xC0 || kind == 0xD0) ? 1 : 2;
                ASSERT_LE(p + data, end);
                for (int i = 0; i < data; ++i)
                    ASSERT_EQ(U(smf)[p + i] & 0x80, 0);
                // A note-on with velocity 0 acts as a note-off and is not counted.
                if (kind == 0x90 && U(smf)[p + 1] > 0)
                    ++notes;
                p += data;
            }
        }
        EXPECT_TRUE(ended) << "track " << t << " lacks its end";
        // The loop stops at the end event, so bytes left behind it in the chunk show up here.
        EXPECT_EQ(p, end) << "track " << t;
        // Tracks sound together, so the tune lasts as long as its longest track, not their sum.
        lastTick = std::max(lastTick, tick);
        p = end;
    }
    EXPECT_EQ(p, smf.size());
    EXPECT_GT(notes, 100);
    // Length in seconds through the tempo map.
    double seconds = 0;
    quint64 from = 0;
    quint32 us = 500000;
    for (const auto& [tick, value] : tempo) {
        if (tick > lastTick)
            break;
        // Adds the stretch before this change at the tempo that held until then. With a division
        // of 96, 960 ticks at 500000 are 10 quarter notes, or 5 seconds. The entry at tick 0 adds
        // nothing and only sets the first tempo.
        seconds += double(tick - from) * us / division / 1e6;
        from = tick;
        us = value;
    }
    // The last tempo holds from its change to the end, a stretch the loop has not added.
    seconds += double(lastTick - from) * us / division / 1e6;
    EXPECT_GE(seconds, 30.0);
    EXPECT_LE(seconds, 40.0);
}

} // namespace
