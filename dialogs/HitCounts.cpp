/*
 * Gives the shared pair of counters its storage, zero at start.
 */
#include "dialogs/HitCounts.h"

namespace MainModule {

std::array<int16_t, 2> HitCounts{};

} // namespace MainModule
