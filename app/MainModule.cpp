/*
 * Defines the hit counters, which start the program at zero.
 */
#include "app/MainModule.h"

namespace MainModule {

std::array<int16_t, 2> HitCounts{};

} // namespace MainModule
