/*
 * Draws come from one engine shared by the whole process, unless an installed function answers in
 * its place.
 */
#include "platform/Random.h"

#include <chrono>
#include <random>

namespace pg {
namespace {

// Built on first use with the default seed, so draws made before Randomize() repeat from run to
// run.
std::mt19937_64& engine()
{
    static std::mt19937_64 e;
    return e;
}

std::function<double()>& override()
{
    static std::function<double()> draw;
    return draw;
}

} // namespace

void Randomize()
{
    engine().seed(static_cast<uint64_t>(
        std::chrono::system_clock::now().time_since_epoch().count()));
}

double Rnd()
{
    if (override())
        return override()();
    // 53 random bits: uniform, and never 1.0.
    return static_cast<double>(engine()() >> 11) * 0x1.0p-53;
}

void SetRandomForTest(std::function<double()> draw) { override() = std::move(draw); }

} // namespace pg
