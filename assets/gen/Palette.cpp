/*
 * Reduces an image to an indexed one with a limited colour table. The pixels start in one box that
 * is split at the median again and again; the mean of each box becomes a table entry. Only then is
 * every pixel matched to its nearest entry, optionally spreading the rounding error to its
 * neighbours. Alpha is dropped at the start.
 */
#include "Palette.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace gen {
namespace {

struct Box {
    std::vector<QRgb> pixels;
    int Channel(QRgb c, int ch) const { return ch == 0 ? qRed(c) : ch == 1 ? qGreen(c) : qBlue(c); }
    // Widest channel and its range.
    std::pair<int, int> Widest() const
    {
        // Starting at -1 lets a box of a single colour report range 0. On a tie the earlier
        // channel wins, and an empty box yields channel 0 with range -1.
        int best = 0, range = -1;
        for (int ch = 0; ch < 3; ++ch) {
            int lo = 255, hi = 0;
            for (QRgb c : pixels) {
                lo = std::min(lo, Channel(c, ch));
                hi = std::max(hi, Channel(c, ch));
            }
            if (hi - lo > range) {
                range = hi - lo;
                best = ch;
            }
        }
        return {best, range};
    }
    QRgb Mean() const
    {
        long long r = 0, g = 0, b = 0;
        for (QRgb c : pixels) {
            r += qRed(c);
            g += qGreen(c);
            b += qBlue(c);
        }
        // Adding n / 2 rounds to nearest: 10 and 13 average to 12. The minimum of 1 avoids
        // dividing by zero for an empty box, which gives black.
        const auto n = static_cast<long long>(std::max<size_t>(1, pixels.size()));
        return qRgb(static_cast<int>((r + n / 2) / n), static_cast<int>((g + n / 2) / n),
                    static_cast<int>((b + n / 2) / n));
    }
};

} // namespace

QImage Quantise(const QImage& source, int colours, bool dither)
{
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    std::vector<Box> boxes(1);
    boxes[0].pixels.reserve(static_cast<size_t>(image.width() * image.height()));
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        boxes[0].pixels.insert(boxes[0].pixels.end(), row, row + image.width());
    }
    // Stops early when no box can be split, so an image with few colours gets a shorter table.
    // Indices are stored in one byte, so `colours` must not exceed 256.
    while (static_cast<int>(boxes.size()) < colours) {
        // Split the box whose widest channel, weighted by its population, is largest.
        int pick = -1;
        double score = 0;
        for (size_t i = 0; i < boxes.size(); ++i) {
            if (boxes[i].pixels.size() < 2)
                continue;
            const auto [ch, range] = boxes[i].Widest();
            // Range 10 over 400 pixels scores 200 and beats range 50 over 9 pixels, which scores
            // 150.
            const double s = static_cast<double>(range) * std::sqrt(static_cast<double>(boxes[i].pixels.size()));
            if (range > 0 && s > score) {
                score = s;
                pick = static_cast<int>(i);
            }
        }
        if (pick < 0)
            break;
        Box& box = boxes[static_cast<size_t>(pick)];
        const int ch = box.Widest().first;
        std::stable_sort(box.pixels.begin(), box.pixels.end(),
                         [&](QRgb a, QRgb b) { return box.Channel(a, ch) < box.Channel(b, ch); });
        Box upper;
        // A picked box has at least two pixels, so neither half is empty: five split into two and
        // three. The reference `box` must not be used after push_back, which may move the boxes.
        const auto mid = box.pixels.begin() + static_cast<long>(box.pixels.size() / 2);
        upper.pixels.assign(mid, box.pixels.end());
        box.pixels.erase(mid, box.pixels.end());
        boxes.push_back(std::move(upper));
    }
    QList<QRgb> table;
    for (const Box& b : boxes)
        table.append(b.Mean());
    // Sorted from dark to light; neighbouring equal entries are then merged.
    std::sort(table.begin(), table.end(), [](QRgb a, QRgb b) { return qGray(a) < qGray(b); });
    table.erase(std::unique(table.begin(), table.end()), table.end());
    QImage out(image.size(), QImage::Format_Indexed8);
    out.setColorTable(table);
    // Floyd-Steinberg error diffusion with the error kept per channel.
    const int w = image.width();
    // Two rows of errors that swap roles by the parity of y. One spare cell at each end lets x - 1
    // and x + 1 be written at the borders without a test; what lands there is never read.
    std::vector<std::array<double, 3>> err(static_cast<size_t>(w + 2) * 2, {0, 0, 0});
    for (int y = 0; y < image.height(); ++y) {
        auto* cur = &err[static_cast<size_t>(y % 2) * static_cast<size_t>(w + 2) + 1];
        auto* next = &err[static_cast<size_t>((y + 1) % 2) * static_cast<size_t>(w + 2) + 1];
        // This row still holds the errors of an earlier line and must be cleared before new ones
        // are added.
        for (int x = -1; x <= w; ++x)
            next[x] = {0, 0, 0};
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        uchar* dst = out.scanLine(y);
        for (int x = 0; x < w; ++x) {
            const double want[3] = {qRed(row[x]) + cur[x][0], qGreen(row[x]) + cur[x][1],
                                    qBlue(row[x]) + cur[x][2]};
            int best = 0;
            double bestD = 1e18;
            for (int i = 0; i < table.size(); ++i) {
                const double dr = want[0] - qRed(table[i]);
                const double dg = want[1] - qGreen(table[i]);
                const double db = want[2] - qBlue(table[i]);
                // Squared distance weighted by channel, with green counting most. On a tie the
                // lower, darker index stays.
                const double d = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
                if (d < bestD) {
                    bestD = d;
                    best = i;
                }
            }
            dst[x] = static_cast<uchar>(best);
            if (!dither)
                continue;
            const double e[3] = {want[0] - qRed(table[best]), want[1] - qGreen(table[best]),
                                 want[2] - qBlue(table[best])};
            for (int c = 0; c < 3; ++c) {
                // The four shares add up to 16/16: an error of 16 sends 7 to the right and 3, 5
                // and 1 to the row below.
                cur[x + 1][c] += e[c] * 7 / 16;
                next[x - 1][c] += e[c] * 3 / 16;
                next[x][c] += e[c] * 5 / 16;
                next[x + 1][c] += e[c] * 1 / 16;
            }
        }
    }
    return out;
}

} // namespace gen
