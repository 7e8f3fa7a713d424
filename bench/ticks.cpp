// The game's own window, driven from inside: one whole round at the normal
// tick and one at the fast tick, timed where no outside view is precise
// enough. Every Timer1 event is stamped on its way in, from an event filter,
// into memory; the round's end is stamped when its first line shows, against
// EndTime on the round clock. Nothing polls the event loop: each window that
// shows is closed by a call queued from its own show, as a quick player
// would, and the next round starts from the result window's close.
//
// Prints at exit, in ms: "period100 P" for every tick period of the 100 ms
// round, "late100 L" for its end, and the same for 10.

#include "game/frmMain.h"
#include "platform/Fonts.h"
#include "platform/RoundClock.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEvent>
#include <QPointer>
#include <QTime>
#include <QTimer>

#include <cstdio>
#include <functional>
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
    std::function<void()> onDialogGone;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == timer && event->type() == QEvent::Timer) {
            ticks.push_back(clock->Now());
            return false;
        }
        if (event->type() == QEvent::Show) {
            if (auto* dialog = qobject_cast<QDialog*>(watched)) {
                if (armed && firstDialog < 0)
                    firstDialog = clock->Now();
                QPointer<QDialog> d = dialog;
                QTimer::singleShot(0, dialog, [this, d] {
                    if (d)
                        d->close();
                    onDialogGone();
                });
            }
        }
        return false;
    }
};

struct Round {
    int interval;
    std::vector<double> ticks;
    double late;
};

void Dump(const std::vector<Round>& rounds)
{
    for (const Round& r : rounds) {
        for (size_t i = 1; i < r.ticks.size(); ++i)
            std::printf("period%d %.4f\n", r.interval, (r.ticks[i] - r.ticks[i - 1]) * 1e3);
        std::printf("late%d %.2f\n", r.interval, r.late);
    }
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

    const int intervals[] = {100, 10};
    int round = 0;
    std::vector<Round> done;
    auto startRound = [&] {
        main->Timer1->setInterval(intervals[round]);
        stamps.ticks.clear();
        stamps.ticks.reserve(4096);
        stamps.firstDialog = -1;
        stamps.armed = true;
        main->StartRound();
    };
    // A closed window may be the round end's last: once the round is over,
    // keep the one just ended and start the next or quit. The result
    // window's close lands before its modal loop has returned, so look again
    // from the outer loop until it has.
    std::function<void()> afterClose = [&] {
        if (!stamps.armed)
            return;
        if (main->Engine.Playing != 0) {
            if (stamps.firstDialog >= 0 && !QApplication::activeModalWidget())
                QTimer::singleShot(1, afterClose);
            return;
        }
        stamps.armed = false;
        // The last stamp is the tick that ended the round.
        done.push_back({intervals[round], stamps.ticks, (stamps.firstDialog - main->Engine.EndTime) * 1e3});
        if (++round < 2)
            QTimer::singleShot(500, startRound);
        else
            app.quit();
    };
    stamps.onDialogGone = afterClose;
    app.installEventFilter(&stamps);
    QTimer::singleShot(500, startRound);
    // Two rounds of 30 s: anything far longer is a stall worth a word.
    QTimer::singleShot(150000, &app, [&] {
        std::fprintf(stderr, "pg_bench_ticks: round %d did not end within 150 s (%zu ticks seen)\n", round + 1,
                     stamps.ticks.size());
        app.exit(1);
    });
    const int rc = app.exec();
    Dump(done);
    delete main;
    return rc;
}
