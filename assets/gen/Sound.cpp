#include "Sound.h"

#include <algorithm>
#include <cmath>

namespace gen {

// A pistol shot in a room: a bright crack, a falling low thump, a noise tail
// that darkens as it dies, and one reflection off the walls of the bar.
std::vector<uint8_t> Gunshot(int samples, int rate)
{
    const auto n = static_cast<size_t>(samples);
    std::vector<double> dry(n, 0.0);
    uint32_t state = 0x2545F491u;
    auto white = [&state] {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return (state & 0xFFFFFF) / 8388608.0 - 1.0;
    };
    double lowpass = 0, phase = 0;
    for (size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / rate;
        // Crack: raw noise for the first few milliseconds.
        const double crack = white() * std::exp(-t / 0.004);
        // Tail: noise through a low-pass whose corner falls from about 6 kHz to 600 Hz.
        const double corner = 600 + 5400 * std::exp(-t / 0.03);
        const double a = 1 - std::exp(-2 * M_PI * corner / rate);
        lowpass += a * (white() - lowpass);
        const double tail = lowpass * std::exp(-t / 0.045) * 1.6;
        // Thump: a sine falling from 140 Hz to 50 Hz.
        const double freq = 50 + 90 * std::exp(-t / 0.025);
        phase += 2 * M_PI * freq / rate;
        const double thump = std::sin(phase) * std::exp(-t / 0.05) * (1 - std::exp(-t / 0.0008));
        dry[i] = 0.9 * crack + tail + 0.8 * thump;
    }
    // One reflection about 9 m away.
    const auto delay = static_cast<size_t>(0.026 * rate);
    std::vector<double> wet = dry;
    for (size_t i = delay; i < n; ++i)
        wet[i] += 0.35 * dry[i - delay];
    // Level to a strong peak, and fade the last 15 ms to silence so nothing clicks.
    double peak = 1e-9;
    for (double v : wet)
        peak = std::max(peak, std::abs(v));
    const size_t fade = static_cast<size_t>(0.015 * rate);
    std::vector<uint8_t> out(n);
    for (size_t i = 0; i < n; ++i) {
        double v = wet[i] / peak * 124;
        if (i + fade >= n)
            v *= static_cast<double>(n - 1 - i) / fade;
        out[i] = static_cast<uint8_t>(std::clamp(std::lround(128 + v), 0L, 255L));
    }
    return out;
}

} // namespace gen
