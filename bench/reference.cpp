// The yardstick for the benchmark: the least a Qt Widgets program of the
// game's shape costs. One fixed-size main window with a menu bar and a
// 586 x 409 picture, and a precise timer that touches one label per tick.
//
//   pg_bench_reference [--caption TEXT] [--interval MS] [--ticks N]
//     --interval 0   no timer (the idle figure)
//     --ticks N      runs the timer for N periods, stamped into memory, then
//                    prints each ("period P" in ms) and quits

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QTimer>

#include <cstdio>
#include <vector>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QString caption = QStringLiteral("PIERGLOW reference");
    int interval = 100;
    int ticksWanted = 0;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == "--caption")
            caption = args[++i];
        else if (args[i] == "--interval")
            interval = args[++i].toInt();
        else if (args[i] == "--ticks")
            ticksWanted = args[++i].toInt();
    }

    QImage picture(586, 409, QImage::Format_RGB888);
    picture.fill(QColor(60, 40, 30));
    {
        QPainter p(&picture);
        for (int i = 0; i < 9; ++i)
            p.fillRect(104 + (i % 5) * 72, 96 + (i / 5) * 144, 48, 48, QColor(200, 180, 90));
    }

    QMainWindow window;
    window.setWindowTitle(caption);
    window.menuBar()->addMenu(QStringLiteral("&Game"))->addAction(QStringLiteral("E&xit"), &app, &QApplication::quit);
    auto* field = new QLabel;
    field->setPixmap(QPixmap::fromImage(picture));
    field->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    field->setFixedSize(584, 409);
    window.setCentralWidget(field);
    auto* counter = new QLabel(field);
    counter->setGeometry(536, 264, 37, 19);
    counter->setStyleSheet("color: white");
    window.setFixedSize(window.sizeHint());
    window.show();

    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    std::vector<double> periods;
    periods.reserve(ticksWanted > 0 ? ticksWanted : 0);
    QElapsedTimer clock;
    qint64 last = -1;
    int ticks = 0;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        qint64 now = clock.nsecsElapsed();
        if (last >= 0)
            periods.push_back((now - last) / 1e6);
        last = now;
        counter->setText(QString::number(++ticks));
        if (ticksWanted > 0 && static_cast<int>(periods.size()) >= ticksWanted) {
            timer.stop();
            app.quit();
        }
    });
    if (interval > 0) {
        clock.start();
        timer.start(interval);
    }
    const int rc = app.exec();
    if (ticksWanted > 0) {
        for (double p : periods)
            std::printf("period %.4f\n", p);
        std::fflush(stdout);
    }
    return rc;
}
