#include "platform/RoundClock.h"

#include <QElapsedTimer>
#include <QTime>

namespace pg {
namespace {

std::function<float()>& override()
{
    static std::function<float()> clock;
    return clock;
}

std::function<double()>& timeOfDay()
{
    static std::function<double()> clock;
    return clock;
}

struct Origin {
    double secondsAtStart = 0;
    QElapsedTimer elapsed;
};

Origin& origin()
{
    static Origin o;
    return o;
}

// The day is the one the program started on, not the one of the first
// round: the origin is fixed while the program loads.
const bool kStartedAtLoad = (StartRoundClock(), true);

} // namespace

void StartRoundClock()
{
    Origin& o = origin();
    o.secondsAtStart = timeOfDay() ? timeOfDay()() : QTime::currentTime().msecsSinceStartOfDay() / 1000.0;
    o.elapsed.start();
}

float RoundClockReading()
{
    if (override())
        return override()();
    const Origin& o = origin();
    // A monotonic elapsed time on top of the start's time of day: no jump at
    // midnight, none when the wall clock is set.
    return static_cast<float>(o.secondsAtStart + o.elapsed.nsecsElapsed() / 1e9);
}

void SetRoundClockForTest(std::function<float()> clock) { override() = std::move(clock); }

void SetTimeOfDayForTest(std::function<double()> secondsSinceMidnight)
{
    timeOfDay() = std::move(secondsSinceMidnight);
}

} // namespace pg
