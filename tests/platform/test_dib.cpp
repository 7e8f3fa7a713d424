/*
 * Builds a tiny bitmap in memory and checks how pg::DibToImage orders its rows and colours, and
 * that malformed input or a missing resource gives a null image instead of a picture.
 */
#include "platform/Resources.h"

#include <QtEndian>
#include <gtest/gtest.h>

namespace {

// A 2 x 2 bottom-up 24-bit DIB: rows padded to 8 bytes.
QByteArray SmallDib(int height)
{
    // 40 header bytes plus two 8-byte rows make 56; the zero fill leaves the compression field at
    // 0, which is uncompressed BI_RGB.
    QByteArray dib(40 + 8 * 2, '\0');
    auto* p = reinterpret_cast<uchar*>(dib.data());
    qToLittleEndian<quint32>(40, p);
    qToLittleEndian<qint32>(2, p + 4);
    qToLittleEndian<qint32>(height, p + 8);
    qToLittleEndian<quint16>(1, p + 12);
    qToLittleEndian<quint16>(24, p + 14);
    // First stored row: blue, green (BGR order).
    const uchar row0[] = {255, 0, 0, 0, 255, 0, 0, 0};
    // Second stored row: red, white.
    const uchar row1[] = {0, 0, 255, 255, 255, 255, 0, 0};
    memcpy(p + 40, row0, 8);
    memcpy(p + 48, row1, 8);
    return dib;
}

TEST(Dib, BottomUpRowsInBgrOrder)
{
    const QImage image = pg::DibToImage(SmallDib(2));
    ASSERT_FALSE(image.isNull());
    ASSERT_EQ(image.size(), QSize(2, 2));
    // The first stored row is the picture's lowest.
    EXPECT_EQ(image.pixel(0, 1), qRgb(0, 0, 255));
    EXPECT_EQ(image.pixel(1, 1), qRgb(0, 255, 0));
    EXPECT_EQ(image.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(1, 0), qRgb(255, 255, 255));
}

TEST(Dib, TopDownRows)
{
    // A negative height marks the same bytes as top-down, so the first stored row, starting with
    // blue, is now y = 0.
    const QImage image = pg::DibToImage(SmallDib(-2));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.pixel(0, 0), qRgb(0, 0, 255));
}

TEST(Dib, RejectsWhatIsNotOne)
{
    QByteArray truncated = SmallDib(2);
    truncated.chop(1);
    QByteArray eightBit = SmallDib(2);
    qToLittleEndian<quint16>(8, reinterpret_cast<uchar*>(eightBit.data()) + 14);
    // 39 bytes is one short of the header, and truncated holds 55 of the 56 bytes its header calls
    // for.
    for (const QByteArray& bad : {QByteArray(), QByteArray(39, '\0'), truncated, eightBit})
        EXPECT_TRUE(pg::DibToImage(bad).isNull());
}

TEST(Resources, MissingOnesAreEmpty)
{
    EXPECT_TRUE(pg::LoadResData(9999, "CUSTOM").isEmpty());
    // The empty array from a failed lookup can go straight into DibToImage.
    EXPECT_TRUE(pg::DibToImage(pg::LoadResData(9999, "BITMAP")).isNull());
}

} // namespace
