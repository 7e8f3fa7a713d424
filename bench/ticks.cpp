// The game's own window, driven from inside: one whole round at the normal
// tick and one at the fast tick, timed where no outside view is precise
// enough. Every Timer1 event is stamped on its way in; the round's end is
// stamped when its first line opens, against EndTime on the round clock.
// Messages and the result window are closed as soon as they show.
//
// Prints "key value" lines (ms): tick100_mean tick100_p99 tick100_max late100,
// and the same for 10.

#include "game/frmMain.h"
#include "platform/Fonts.h"
#include "platform/RoundClock.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEvent>
#include <QTime>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Seconds on the round clock in double precision: the same origin as the
// game's own single-precision reading, taken at the same moment.
struct PreciseClock {
    double origin = 0;
    QElapsedTimer elapsed;
    void Start()
    {
        pg::RoundClockReading(); // fixes the game's origin now
        origin = QTime::currentTime().msecsSinceStartOfDay() / 1000.0;
        elapsed.start();
    }
    double Now() const { return origin + elapsed.nsecsElapsed() / 1e9; }
};

class Stamps : public QObject {
public:
    QObject* timer = nullptr;
    const PreciseClock* clock = nullptr;
    std::vector<double> ticks;    // seconds, precise clock
    double firstDialog = -1;      // when the round end's first window showed
    bool armed = false;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == timer && event->type() == QEvent::Timer)
            ticks.push_back(clock->Now());
        if (armed && firstDialog < 0 && event->type() == QEvent::Show && qobject_cast<QDialog*>(watched))
            firstDialog = clock->Now();
        return false;
    }
};

void Report(int interval, const std::vector<double>& ticks, double late)
{
    std::vector<double> periods;
    for (size_t i = 1; i < ticks.size(); ++i)
        periods.push_back((ticks[i] - ticks[i - 1]) * 1e3);
    if (periods.empty())
        return;
    std::sort(periods.begin(), periods.end());
    double sum = 0;
    for (double p : periods)
        sum += p;
    const size_t p99 = std::min(periods.size() - 1, static_cast<size_t>(periods.size() * 0.99));
    std::printf("tick%d_mean %.2f\ntick%d_p99 %.2f\ntick%d_max %.2f\nlate%d %.1f\n", interval,
                sum / periods.size(), interval, periods[p99], interval, periods.back(), interval, late);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    pg::InstallFontSubstitutions();
    PreciseClock clock;
    clock.Start();

    auto* main = new frmMain;
    if (!main->Form_Load()) {
        std::fprintf(stderr, "pg_bench_ticks: another copy of the game runs\n");
        return 1;
    }
    main->show();

    Stamps stamps;
    stamps.timer = main->Timer1;
    stamps.clock = &clock;
    app.installEventFilter(&stamps);

    // Whatever modal window opens is closed at once, as a quick player would.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [] {
        if (QWidget* w = QApplication::activeModalWidget())
            w->close();
    });
    closer.start(2);

    const int intervals[] = {100, 10};
    int round = 0;
    auto startRound = [&] {
        main->Timer1->setInterval(intervals[round]);
        stamps.ticks.clear();
        stamps.firstDialog = -1;
        stamps.armed = true;
        main->StartRound();
    };
    // Between rounds: report the one just ended, start the next or quit.
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (main->Engine.Playing != 0 || !stamps.armed)
            return;
        stamps.armed = false;
        // The last stamp is the tick that ended the round.
        std::vector<double> ticks = stamps.ticks;
        Report(intervals[round], ticks, (stamps.firstDialog - main->Engine.EndTime) * 1e3);
        if (++round < 2)
            QTimer::singleShot(500, startRound);
        else
            app.quit();
    });
    watch.start(50);
    QTimer::singleShot(500, startRound);
    // Two rounds of 30 s: anything far longer is a stall worth a word.
    QTimer::singleShot(150000, &app, [&] {
        std::fprintf(stderr, "pg_bench_ticks: round %d did not end within 150 s (%zu ticks seen)\n", round + 1,
                     stamps.ticks.size());
        app.exit(1);
    });
    const int rc = app.exec();
    delete main;
    return rc;
}
