// The round's calls in their order: the sound and music calls, each line
// and the result window as they open, and the clock's readings, each with
// what the game window showed at that moment.
#include "ModalCloser.h"
#include "RoundWindows.h"

#include "audio/GameSounds.h"
#include "dialogs/HitCounts.h"
#include "game/frmMain.h"
#include "platform/Fonts.h"
#include "platform/ImageControl.h"
#include "platform/Random.h"
#include "platform/RoundClock.h"

#include <QTest>

namespace {

// The result window while it is loaded.
frmOver* LoadedResult()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* over = qobject_cast<frmOver*>(w))
            return over;
    return nullptr;
}

// Stands in for the device and writes down every call, with what the game
// window showed at the call.
class Recorder : public MainModule::GameSounds {
public:
    struct Entry {
        QString what;
        QString shown;
    };
    std::vector<Entry> entries;
    std::function<QString()> shown;
    std::function<void()> duringStartMusic = [] {};

    void PlayResourceSound(int16_t id) override { Note(QStringLiteral("sound %1").arg(id)); }
    void StartMusic() override
    {
        duringStartMusic();
        Note(QStringLiteral("StartMusic returns"));
    }
    void StopMusic() override { Note(QStringLiteral("StopMusic")); }

    void Note(const QString& what) { entries.push_back({what, shown()}); }

    QStringList Calls() const
    {
        QStringList calls;
        for (const Entry& e : entries)
            calls << e.what;
        return calls;
    }
    QStringList CallsAndWindow() const
    {
        QStringList calls;
        for (const Entry& e : entries)
            calls << e.what + QStringLiteral(" [") + e.shown + QLatin1Char(']');
        return calls;
    }
};

} // namespace

class RoundOrderTest : public QObject {
    Q_OBJECT

    frmMain* w = nullptr;
    float now = 1000.0f;
    Recorder rec;
    // Interval long enough that only the test's own calls tick.
    static constexpr int kManual = 100000000;

    QPoint At(QWidget* control) const { return control->mapTo(w, control->rect().center()); }
    void Click(QWidget* control) { QTest::mouseClick(w->windowHandle(), Qt::LeftButton, {}, At(control)); }

    // "timer on|off; icons 1-3-" (digit: shown); "result e/c" once loaded.
    QString Shown() const
    {
        QString icons;
        for (int k = 0; k < 4; ++k)
            icons += w->ItemIcons()[k]->isHidden() ? QLatin1Char('-') : QChar(u'1' + k);
        const frmOver* over = LoadedResult();
        return QStringLiteral("timer %1; icons %2; result %3")
            .arg(w->Timer1->isActive() ? u"on"_qs : u"off"_qs, icons,
                 over ? over->Label1->text() + QLatin1Char('/') + over->Label2->text() : u"-"_qs);
    }

    // Each modal window goes into the record as it opens, then is closed.
    void RecordModals(ModalCloser& closer)
    {
        closer.onModal = [this](QWidget* m) {
            rec.Note(Describe(m));
            return true;
        };
    }

    void StartFromMenu()
    {
        ModalCloser closer;
        RecordModals(closer);
        w->mnuStart->trigger();
        QCOMPARE(w->Engine.Playing, int16_t(-1));
        rec.entries.clear();
    }

private slots:
    void initTestCase()
    {
        pg::InstallFontSubstitutions();
        pg::SetRoundClockForTest([this] {
            rec.Note(QStringLiteral("clock %1").arg(now));
            return now;
        });
        pg::SetRandomForTest([] { return 0.99; }); // nobody shows up by chance
        rec.shown = [this] { return Shown(); };
        MainModule::SetGameSounds(&rec);
    }

    void cleanupTestCase()
    {
        MainModule::SetGameSounds(nullptr);
        pg::SetRoundClockForTest({});
        pg::SetRandomForTest({});
    }

    void init()
    {
        // A result window closed in an earlier case may still wait for deletion.
        delete LoadedResult();
        now = 1000.0f;
        rec.entries.clear();
        rec.duringStartMusic = [] {};
        MainModule::HitCounts = {0, 0};
        w = new frmMain;
        w->Engine.ResetWindows();
        w->Timer1->setInterval(kManual);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
    }

    void cleanup()
    {
        delete w;
        w = nullptr;
    }

    // The round's time counts from after the music's start, however long
    // the device takes to open.
    void startReadsTheClockAfterTheMusicHasStarted()
    {
        now = 100.2f;
        rec.duringStartMusic = [this] { now = 102.2f; };
        ModalCloser closer;
        RecordModals(closer);
        w->mnuStart->trigger();
        QCOMPARE(rec.Calls(),
                 (QStringList{u"102:いらっしゃい。お客さん。"_qs,
                              u"103:おい！お前、よそモンだなぁ？そこは俺の席だぜ"_qs,
                              u"103:ここの決まりを教えてやるぜ！野郎共！やっちまえッ！"_qs,
                              u"StartMusic returns"_qs, u"clock 102.2"_qs, u"clock 102.2"_qs}));
        QCOMPARE(w->Engine.EndTime, 132);
        QCOMPARE(w->lblTime->text(), QStringLiteral("29"));
    }

    void roundEndOrder_data()
    {
        QTest::addColumn<int>("score");
        QTest::addColumn<QString>("iconsBefore");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("iconsAfter");
        QTest::newRow("top band awards the handgun")
            << 200 << u"----"_qs << QStringList{u"強すぎる！逃げるぞ！"_qs, u"･･･ハンドガンを落としちまった"_qs}
            << u"1---"_qs;
        QTest::newRow("middle band, the clock already shown")
            << 150 << u"---4"_qs << QStringList{u"くそ！逃げるぞ"_qs, u"･･･爆弾を忘れちまった！"_qs} << u"--34"_qs;
        QTest::newRow("bottle band: two lines, then the bottle without one")
            << 50 << u"----"_qs << QStringList{u"口ほどにもねぇぜ！"_qs, u"てめぇは外で飲んでやがれ！"_qs}
            << u"-2--"_qs;
        QTest::newRow("below the bands") << -40 << u"----"_qs << QStringList{u"出直して来な！"_qs} << u"----"_qs;
    }

    // The tick reads the clock while the round still runs. Then the timer is
    // off and the music stopped before the result window loads; it is
    // loaded, its counters filled, before the first line; an awarded icon
    // shows only once its line has closed.
    void roundEndOrder()
    {
        QFETCH(int, score);
        QFETCH(QString, iconsBefore);
        QFETCH(QStringList, lines);
        QFETCH(QString, iconsAfter);
        for (int k = 0; k < 4; ++k)
            w->ItemIcons()[k]->setVisible(iconsBefore[k] != QLatin1Char('-'));
        now = 99.6f; // ends at 130
        StartFromMenu();
        w->Engine.Score = score;
        MainModule::HitCounts = {20, 3};

        now = 130.0f;
        ModalCloser closer;
        RecordModals(closer);
        w->Timer1_Timer();
        QStringList expected{"clock 130 [timer on; icons " + iconsBefore + "; result -]",
                             "StopMusic [timer off; icons " + iconsBefore + "; result -]"};
        for (const QString& line : lines)
            expected << "103:" + line + " [timer off; icons " + iconsBefore + "; result 20/3]";
        expected << QStringLiteral("over:20/3/%1 [timer off; icons %2; result 20/3]").arg(score).arg(iconsAfter);
        QCOMPARE(rec.CallsAndWindow(), expected);
        QCOMPARE(w->Engine.Playing, int16_t(0));
        QCOMPARE(w->Timer1->interval(), 100);
    }

    void bombSoundsOnce_data()
    {
        QTest::addColumn<QList<int>>("before");
        QTest::addColumn<QList<int>>("after");
        QTest::newRow("nobody showing") << QList<int>{0, 0, 0, 0, 0, 0, 0, 0, 0}
                                        << QList<int>{0, 0, 0, 0, 0, 0, 0, 0, 0};
        QTest::newRow("one enemy") << QList<int>{0, 0, 0, 0, 2, 0, 0, 0, 0}
                                   << QList<int>{0, 0, 0, 0, 15, 0, 0, 0, 0};
        QTest::newRow("enemies and a civilian") << QList<int>{1, 0, 3, 0, 0, 6, 0, 2, 0}
                                                << QList<int>{15, 0, 15, 0, 0, 20, 0, 15, 0};
        QTest::newRow("all nine") << QList<int>{1, 2, 3, 5, 6, 7, 1, 2, 3}
                                  << QList<int>{15, 15, 15, 20, 20, 20, 15, 15, 15};
        QTest::newRow("already hit or counting down") << QList<int>{15, 20, 12, 17, 0, 0, 0, 0, 0}
                                                      << QList<int>{15, 20, 12, 17, 0, 0, 0, 0, 0};
    }

    void bombSoundsOnce()
    {
        QFETCH(QList<int>, before);
        QFETCH(QList<int>, after);
        for (QWidget* icon : w->ItemIcons())
            icon->show();
        StartFromMenu();
        for (int i = 0; i < pg::kWindows; ++i)
            w->Engine.WindowState[i] = int16_t(before[i]);

        Click(w->Image3);
        QCOMPARE(rec.Calls(), QStringList{u"sound 101"_qs});
        for (int i = 0; i < pg::kWindows; ++i)
            QCOMPARE(w->Engine.WindowState[i], int16_t(after[i]));
        QVERIFY(w->Image3->isHidden());

        // The other three items are silent.
        for (QWidget* icon : {w->Image1, w->Image2, w->Image4})
            Click(icon);
        QCOMPARE(rec.Calls(), QStringList{u"sound 101"_qs});
    }

    // A shot sounds once for each window it marks, and never for one it
    // does not.
    void shotSoundsOnlyWhenItMarks()
    {
        StartFromMenu();
        w->Engine.WindowState[0] = 2;
        w->Engine.WindowState[1] = 6;
        w->Engine.WindowState[2] = 13;
        Click(w->imgHole[0]);
        Click(w->imgHole[0]); // already marked
        Click(w->imgHole[1]);
        Click(w->imgHole[2]); // counting down
        Click(w->imgHole[3]); // empty
        QCOMPARE(rec.Calls(), (QStringList{u"sound 101"_qs, u"sound 101"_qs}));
    }
};

QTEST_MAIN(RoundOrderTest)
#include "test_round_order.moc"
