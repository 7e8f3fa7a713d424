#pragma once
// The round's hit counters: the round counts into them, the result window
// shows them.

#include <array>
#include <cstdint>

namespace MainModule {

// [0] enemies hit, [1] civilians hit, in the round.
extern std::array<int16_t, 2> HitCounts;

} // namespace MainModule
