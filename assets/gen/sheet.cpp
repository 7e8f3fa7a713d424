// One PNG of every generated picture, at its own size and four times over:
//   pg_contact_sheet <resource folder> <sheet.png>

#include <QDirIterator>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdio>
#include <vector>

namespace {

struct Entry {
    QString name;
    QImage image;
};

// A bitmap resource is a BMP without its file header: put one back.
QImage FromDib(const QByteArray& dib)
{
    QByteArray file("BM");
    const quint32 size = static_cast<quint32>(14 + dib.size());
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
    paths.sort();
    for (const QString& path : paths) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QByteArray bytes = f.readAll();
        const QString name = path.mid(root.size() + 1);
        QImage image;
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

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <resource folder> <sheet.png>\n", argv[0]);
        return 2;
    }
    const std::vector<Entry> entries = Load(QString::fromLocal8Bit(argv[1]));
    if (entries.empty()) {
        std::fprintf(stderr, "no pictures under %s\n", argv[1]);
        return 1;
    }
    // Rows of cells, packed left to right, once at 1x and once at 4x.
    const int width = 2400, gap = 10, caption = 14;
    struct Placed {
        const Entry* entry;
        int scale;
        QPoint at;
    };
    std::vector<Placed> placed;
    int y = gap, height = 0;
    for (int scale : {1, 4}) {
        int x = gap, rowHeight = 0;
        for (const Entry& e : entries) {
            const QSize s = e.image.size() * scale;
            if (x + s.width() > width - gap && x > gap) {
                x = gap;
                y += rowHeight + gap;
                rowHeight = 0;
            }
            placed.push_back({&e, scale, QPoint(x, y + caption)});
            x += std::max(s.width(), 120) + gap;
            rowHeight = std::max(rowHeight, s.height() + caption);
        }
        y += rowHeight + 3 * gap;
        height = y;
    }
    QImage sheet(width, height, QImage::Format_RGB32);
    sheet.fill(QColor(128, 128, 128));
    QPainter p(&sheet);
    QFont f = p.font();
    f.setPixelSize(11);
    p.setFont(f);
    for (const Placed& pl : placed) {
        const QImage& img = pl.entry->image;
        p.setPen(Qt::black);
        p.drawText(pl.at - QPoint(0, 3), pl.entry->name);
        p.drawImage(QRect(pl.at, img.size() * pl.scale), img);
    }
    p.end();
    if (!sheet.save(QString::fromLocal8Bit(argv[2]), "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
