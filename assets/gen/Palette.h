#pragma once
#include <QImage>

namespace gen {
// Reduces a picture to at most `colours` colours (median cut, then error
// diffusion); returns a Format_Indexed8 image. Deterministic.
QImage Quantise(const QImage& image, int colours, bool dither);
} // namespace gen
