// One PNG of every generated picture, at its own size and four times over:
//   pg_contact_sheet <resource folder> <sheet.png> [<mock-up.png>]
// The sheet ends with a mock-up of the game window in play.

#include <QDirIterator>
#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdio>
#include <vector>

namespace {

struct Entry {
    // Path relative to the resource folder, also the key that Find compares.
    QString name;
    QImage image;
};

// A bitmap resource is a BMP without its file header: put one back.
QImage FromDib(const QByteArray& dib)
{
    QByteArray file("BM");
    // The sizes are appended as they lie in memory, which matches BMP's byte order on a
    // little-endian machine.
    const quint32 size = static_cast<quint32>(14 + dib.size());
    // 14 bytes of file header plus a 40-byte info header. This holds only for bitmaps with no
    // palette between header and pixels.
    const quint32 offset = 54;
    file.append(reinterpret_cast<const char*>(&size), 4);
    file.append(4, '\0');
    file.append(reinterpret_cast<const char*>(&offset), 4);
    return QImage::fromData(file + dib, "BMP");
}

std::vector<Entry> Load(const QString& root)
{
    std::vector<Entry> out;
    QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
    QStringList paths;
    while (it.hasNext())
        paths << it.next();
    // Directory order is not defined, so sorting keeps the sheet's layout the same from run to
    // run.
    paths.sort();
    for (const QString& path : paths) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QByteArray bytes = f.readAll();
        // The extra 1 drops the separator, so root must be given without a trailing slash.
        const QString name = path.mid(root.size() + 1);
        QImage image;
        // These files have no extension and no file header, so the folder decides. Whatever
        // matches no branch, such as the sound, leaves a null image and is dropped.
        if (name.startsWith(QLatin1String("res/BITMAP/")))
            image = FromDib(bytes);
        else if (name.endsWith(QLatin1String(".bmp")))
            image = QImage::fromData(bytes, "BMP");
        else if (name.endsWith(QLatin1String(".ico")))
            image = QImage::fromData(bytes, "ICO");
        if (!image.isNull())
            out.push_back({name, image});
    }
    return out;
}

// The pointer leads into the vector and is good only until the vector changes; null means no such
// picture.
const QImage* Find(const std::vector<Entry>& entries, const QString& name)
{
    for (const Entry& e : entries)
        if (e.name == name)
            return &e.image;
    return nullptr;
}

// The game window's client area as a round in progress shows it: every frame
// in a window, the items earned, the labels' texts.
QImage GameWindow(const std::vector<Entry>& entries)
{
    // Five windows in the upper row and four in the lower, indexed by the number in imgOrg's file
    // name.
    static const int wx[9] = {104, 176, 248, 320, 392, 104, 176, 328, 400};
    static const int wy[9] = {96, 96, 96, 96, 96, 240, 240, 240, 240};
    static const int ix[4] = {96, 168, 320, 392};
    QImage out(584, 409, QImage::Format_RGB32);
    out.fill(Qt::white);
    QPainter p(&out);
    // A picture that was not loaded is skipped, so the mock-up still comes out with a gap.
    auto draw = [&](const QString& name, int x, int y) {
        if (const QImage* img = Find(entries, name))
            p.drawImage(x, y, *img);
    };
    draw(QStringLiteral("forms/frmMain/background.bmp"), 0, 0);
    for (int i = 0; i < 9; ++i)
        draw(QStringLiteral("forms/frmMain/imgOrg%1.bmp").arg(i), wx[i], wy[i]);
    for (int i = 0; i < 4; ++i)
        draw(QStringLiteral("forms/frmMain/Image%1.bmp").arg(i + 1), ix[i], 312);
    draw(QStringLiteral("forms/frmMain/imgGate.bmp"), 240, 224);
    QFont f(QStringLiteral("IPAPGothic"));
    f.setPixelSize(16);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRect(168, 176, 201, 17), Qt::AlignCenter, QStringLiteral("PIERGLOW"));
    f.setPixelSize(16);
    p.setFont(f);
    p.drawText(QRect(536, 264, 37, 19), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("120"));
    p.drawText(QRect(536, 296, 37, 16), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("17"));
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: %s <resource folder> <sheet.png> [<mock-up.png>]\n", argv[0]);
        return 2;
    }
    std::vector<Entry> entries = Load(QString::fromLocal8Bit(argv[1]));
    if (entries.empty()) {
        std::fprintf(stderr, "no pictures under %s\n", argv[1]);
        return 1;
    }
    QImage mock = GameWindow(entries);
    // Must come after GameWindow has read the entries and before the layout, which keeps pointers
    // into the vector that a later push_back could invalidate.
    entries.push_back({QStringLiteral("mock-up: game window"), mock});
    if (argc == 4)
        mock.save(QString::fromLocal8Bit(argv[3]), "PNG");
    // Rows of cells, packed left to right, once at 1x and once at 4x.
    const int width = 2400, gap = 10, caption = 14;
    struct Placed {
        const Entry* entry;
        int scale;
        QPoint at;
    };
    // Layout runs first and drawing second, because the sheet's height must be known before its
    // image is created.
    std::vector<Placed> placed;
    QFont labelFont;
    labelFont.setPixelSize(11);
    const QFontMetrics labels(labelFont);
    int y = gap, height = 0;
    for (int scale : {1, 4}) {
        int x = gap, rowHeight = 0;
        for (const Entry& e : entries) {
            const QSize s = e.image.size() * scale;
            // A caption can be wider than a small picture, so the wider of the two sets the cell.
            const int cell = std::max(s.width(), labels.horizontalAdvance(e.name));
            // The second test keeps an oversized cell at the start of a row from leaving an empty
            // row above it. The mock-up at 4x takes 2336 pixels and still fits in 2400.
            if (x + cell > width - gap && x > gap) {
                x = gap;
                y += rowHeight + gap;
                rowHeight = 0;
            }
            // The picture starts 14 pixels below the row's top, leaving room for its name.
            placed.push_back({&e, scale, QPoint(x, y + caption)});
            x += std::max(s.width(), labels.horizontalAdvance(e.name)) + gap;
            rowHeight = std::max(rowHeight, s.height() + caption);
        }
        // Closes the last row, which no wrap has counted, and leaves a wider gap before the
        // enlarged set.
        y += rowHeight + 3 * gap;
        height = y;
    }
    QImage sheet(width, height, QImage::Format_RGB32);
    sheet.fill(QColor(128, 128, 128));
    QPainter p(&sheet);
    p.setFont(labelFont);
    for (const Placed& pl : placed) {
        const QImage& img = pl.entry->image;
        p.setPen(Qt::black);
        p.drawText(pl.at - QPoint(0, 3), pl.entry->name);
        // Without a smoothing hint the painter repeats pixels when enlarging, so single pixels
        // stay visible at 4x.
        p.drawImage(QRect(pl.at, img.size() * pl.scale), img);
    }
    // The painter has to let go of the sheet before it is saved.
    p.end();
    if (!sheet.save(QString::fromLocal8Bit(argv[2]), "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
