#include "Sound.h"

#include <algorithm>
#include <cmath>

namespace gen {

std::vector<uint8_t> Gunshot(int samples, int rate)
{
    std::vector<uint8_t> out(static_cast<size_t>(samples), 128);
    uint32_t noise = 0x2545F491u;
    for (int i = 0; i < samples; ++i) {
        const double t = static_cast<double>(i) / rate;
        noise ^= noise << 13;
        noise ^= noise >> 17;
        noise ^= noise << 5;
        const double white = (noise & 0xFFFF) / 32768.0 - 1.0;
        const double v = white * std::exp(-t * 30.0);
        out[static_cast<size_t>(i)] = static_cast<uint8_t>(std::clamp(128.0 + 120.0 * v, 0.0, 255.0));
    }
    return out;
}

} // namespace gen
