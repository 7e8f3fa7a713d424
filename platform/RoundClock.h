#pragma once
// The round clock: seconds since the midnight that began the day the
// program started, as a single-precision reading. It keeps counting past
// later midnights, so readings never go back while the program runs.

#include <functional>

namespace pg {

float RoundClockReading();

// Fixes the origin: the time of day now, counted on from here. The program
// does it once as it loads; tests call it again.
void StartRoundClock();

// Tests script the clock; an empty function restores the real one.
void SetRoundClockForTest(std::function<float()> clock);

// Tests script the time of day (seconds since midnight) that
// StartRoundClock takes; an empty function restores the wall clock.
void SetTimeOfDayForTest(std::function<double()> secondsSinceMidnight);

} // namespace pg
