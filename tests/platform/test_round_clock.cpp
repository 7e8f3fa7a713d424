// The round clock counts from the time of day the program started, however
// late the first reading comes, and on past midnight.

#include "platform/RoundClock.h"

#include <QTime>

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double kDay = 24 * 3600;

// First in the file: nothing has read the clock yet.
TEST(RoundClock, OriginIsTheLoadNotTheFirstReading)
{
    // A first reading at a time of day far from the real one still counts
    // from the real time of day at load.
    pg::SetTimeOfDayForTest([] { return 10.0; });
    const double reading = pg::RoundClockReading();
    pg::SetTimeOfDayForTest({});
    const double now = QTime::currentTime().msecsSinceStartOfDay() / 1000.0;
    const double apart = std::fmod(std::fabs(reading - now), kDay);
    EXPECT_LT(std::min(apart, kDay - apart), 5.0) << "reading " << reading << ", time of day " << now;
}

TEST(RoundClock, CountsOnPastMidnight)
{
    // Started a second before midnight; the wall clock has gone past it.
    double wall = kDay - 1.0;
    pg::SetTimeOfDayForTest([&] { return wall; });
    pg::StartRoundClock();
    wall = 0.5;
    float last = pg::RoundClockReading();
    EXPECT_GE(last, kDay - 1.0);
    EXPECT_LT(last, kDay + 60.0);
    for (int i = 0; i < 1000; ++i) {
        const float next = pg::RoundClockReading();
        EXPECT_GE(next, last);
        last = next;
    }
    pg::SetTimeOfDayForTest({});
}

} // namespace
