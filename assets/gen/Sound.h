#pragma once
#include <cstdint>
#include <vector>

namespace gen {
// The hit sound: a short gunshot, unsigned 8-bit mono at 22050 Hz.
std::vector<uint8_t> Gunshot(int samples, int rate);
} // namespace gen
