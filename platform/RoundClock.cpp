#include "platform/RoundClock.h"

#include <QDateTime>
#include <QElapsedTimer>

namespace pg {
namespace {

std::function<float()>& override()
{
    static std::function<float()> clock;
    return clock;
}

struct Origin {
    double secondsAtStart;
    QElapsedTimer elapsed;
    Origin()
    {
        const QTime now = QTime::currentTime();
        elapsed.start();
        secondsAtStart = now.msecsSinceStartOfDay() / 1000.0;
    }
};

} // namespace

float RoundClockReading()
{
    if (override())
        return override()();
    static Origin origin;
    // A monotonic elapsed time on top of the start's time of day: no jump at
    // midnight, none when the wall clock is set.
    return static_cast<float>(origin.secondsAtStart + origin.elapsed.nsecsElapsed() / 1e9);
}

void SetRoundClockForTest(std::function<float()> clock) { override() = std::move(clock); }

} // namespace pg
