/*
 * Reads data compiled into the executable through Qt's ":/" paths and turns it into pictures.
 * LoadResPicture chains the steps: raw bytes, then an image, then a pixmap. A missing resource
 * gives empty bytes, which fail DibToImage's size check and so end as a null pixmap.
 */
#include "platform/Resources.h"

#include <QFile>
#include <QtEndian>

namespace pg {

QByteArray LoadResData(int id, const char* type)
{
    QFile file(QStringLiteral(":/res/%1/%2").arg(QLatin1String(type)).arg(id));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QImage DibToImage(const QByteArray& dib)
{
    constexpr int kInfoHeader = 40;
    if (dib.size() < kInfoHeader)
        return {};
    const auto* p = reinterpret_cast<const uchar*>(dib.constData());
    const quint32 headerSize = qFromLittleEndian<quint32>(p);
    const qint32 width = qFromLittleEndian<qint32>(p + 4);
    const qint32 height = qFromLittleEndian<qint32>(p + 8);
    const quint16 planes = qFromLittleEndian<quint16>(p + 12);
    const quint16 bits = qFromLittleEndian<quint16>(p + 14);
    const quint32 compression = qFromLittleEndian<quint32>(p + 16);
    const quint32 colours = qFromLittleEndian<quint32>(p + 32);
    // Only what the resource table holds: 24-bit, uncompressed, no palette.
    if (headerSize != kInfoHeader || planes != 1 || bits != 24 || compression != 0
        || colours != 0 || width <= 0 || width > 4096 || height == 0 || height > 4096
        || height < -4096)
        return {};
    // A negative height marks rows stored top first. The range check above keeps the negation from
    // overflowing.
    const bool bottomUp = height > 0;
    const int rows = bottomUp ? height : -height;
    // Stored rows are padded to a multiple of 4 bytes: a width of 83 has 249 bytes of pixels and a
    // stride of 252.
    const qsizetype stride = (static_cast<qsizetype>(width) * 3 + 3) & ~qsizetype(3);
    if (dib.size() < kInfoHeader + stride * rows)
        return {};
    QImage image(width, rows, QImage::Format_RGB32);
    for (int y = 0; y < rows; ++y) {
        // In a bottom-up bitmap of 64 rows, image row 0 is stored row 63.
        const uchar* src = p + kInfoHeader + stride * (bottomUp ? rows - 1 - y : y);
        auto* dst = reinterpret_cast<QRgb*>(image.scanLine(y));
        // The stored order is blue, green, red.
        for (int x = 0; x < width; ++x, src += 3)
            dst[x] = qRgb(src[2], src[1], src[0]);
    }
    return image;
}

QPixmap LoadResPicture(int id)
{
    const QImage image = DibToImage(LoadResData(id, "BITMAP"));
    return image.isNull() ? QPixmap() : QPixmap::fromImage(image);
}

QString StoredPicturePath(const char* form, const char* name)
{
    return QStringLiteral(":/forms/%1/%2").arg(QLatin1String(form), QLatin1String(name));
}

QPixmap StoredPicture(const char* form, const char* name)
{
    return QPixmap(StoredPicturePath(form, name));
}

} // namespace pg
