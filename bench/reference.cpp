// The yardstick for the benchmark: the least a Qt Widgets program of the
// game's shape costs. One fixed-size main window with a menu bar and a
// 586 x 409 picture, and a precise timer that touches one label per tick.
//
//   pg_bench_reference [--caption TEXT] [--interval MS] [--ticks-for S]
//     --interval 0   no timer (the idle figure)
//     --ticks-for S  runs the timer S seconds, prints the tick periods
//                    ("mean p99 max" in ms) and quits

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QString caption = QStringLiteral("PIERGLOW reference");
    int interval = 100;
    double ticksFor = 0;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == "--caption")
            caption = args[++i];
        else if (args[i] == "--interval")
            interval = args[++i].toInt();
        else if (args[i] == "--ticks-for")
            ticksFor = args[++i].toDouble();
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
    QElapsedTimer clock;
    qint64 last = -1;
    int ticks = 0;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        qint64 now = clock.nsecsElapsed();
        if (last >= 0)
            periods.push_back((now - last) / 1e6);
        last = now;
        counter->setText(QString::number(++ticks));
    });
    if (interval > 0) {
        clock.start();
        timer.start(interval);
    }
    if (ticksFor > 0) {
        QTimer::singleShot(static_cast<int>(ticksFor * 1000), &app, [&] {
            timer.stop();
            if (periods.empty()) {
                std::printf("0 0 0\n");
            } else {
                std::sort(periods.begin(), periods.end());
                double sum = 0;
                for (double d : periods)
                    sum += d;
                size_t p99 = std::min(periods.size() - 1, static_cast<size_t>(periods.size() * 0.99));
                std::printf("%.2f %.2f %.2f\n", sum / periods.size(), periods[p99], periods.back());
            }
            std::fflush(stdout);
            app.quit();
        });
    }
    return app.exec();
}
