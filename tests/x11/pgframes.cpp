// Prints the checksum of each of the nine window frames the game stores,
// in the form pgx sig gives for the same pixels on a 24-bit screen, so the
// harness can tell from a screenshot what a window shows.

#include "platform/Resources.h"

#include <QImage>

#include <cstdio>

int main()
{
    for (int i = 0; i < 9; ++i) {
        const QImage frame(pg::StoredPicturePath("frmMain", qPrintable(QStringLiteral("imgOrg%1.bmp").arg(i))));
        if (frame.isNull()) {
            std::printf("none\n");
            continue;
        }
        unsigned long long hash = 1469598103934665603ull;
        for (int y = 0; y < frame.height(); ++y)
            for (int x = 0; x < frame.width(); ++x)
                hash = (hash ^ (frame.pixel(x, y) & 0xffffffu)) * 1099511628211ull;
        std::printf("%016llx\n", hash);
    }
    return 0;
}
