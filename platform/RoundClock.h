#pragma once
// The round clock: seconds since the midnight that began the day the
// program started, as a single-precision reading. It keeps counting past
// later midnights, so readings never go back while the program runs.

#include <functional>

namespace pg {

float RoundClockReading();

// Tests script the clock; an empty function restores the real one.
void SetRoundClockForTest(std::function<float()> clock);

} // namespace pg
