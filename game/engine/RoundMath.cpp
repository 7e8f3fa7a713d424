/*
 * Holds the engine's stateless conversions from window state to frame, from number to text, and
 * from clock readings to end time, seconds left and level.
 */
#include "game/engine/RoundEngine.h"

#include <cmath>

namespace pg {

int FrameOf(int16_t state)
{
    if (state <= 7)
        return state;
    return state <= 15 ? 4 : 8;
}

std::string NumberText(int32_t value) { return std::to_string(value); }

// std::nearbyint rounds by the current mode, which this program never
// changes from round-to-nearest-even.
int32_t RoundEndTime(float reading)
{
    return static_cast<int32_t>(std::nearbyint(static_cast<double>(reading) + 30.0));
}

int32_t SecondsLeft(int32_t endTime, float reading)
{
    return static_cast<int32_t>(std::floor(static_cast<double>(endTime) - static_cast<double>(reading)));
}

int DifficultyLevel(int32_t endTime, float reading)
{
    const auto r = static_cast<int32_t>(
        std::nearbyint(static_cast<double>(endTime) - static_cast<double>(reading)));
    // With 9.4 s left r is 9 and the level 6; with 9.6 s left r is 10 and the level 5.
    return 6 - r / 10;
}

} // namespace pg
