/*
 * Drives the real game window with synthetic mouse, key and menu input and checks its labels,
 * pictures, icons, timer and engine state. Time and chance come from now and draws, hooked in once
 * by initTestCase; init puts them back to known values, clears the shared hit counts and sound
 * buffer and builds a new window. Where a test controls the ticks itself, it sets the interval to
 * kManual and calls Tick. Starting a round, or letting one run out, opens modal windows that block
 * the caller, so a ModalCloser has to exist beforehand to close and record them.
 */
#include "ModalCloser.h"
#include "RoundWindows.h"

#include "audio/GameSounds.h"
#include "dialogs/HitCounts.h"
#include "dialogs/frmMes.h"
#include "dialogs/frmOver.h"
#include "game/frmMain.h"
#include "platform/Fonts.h"
#include "platform/ImageControl.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/Winmm.h"
#include "platform/RoundClock.h"

#include <QDir>
#include <QFontInfo>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>
#include <deque>

namespace {

// Both the window's title and the text the hint line falls back to over the bare background.
const QString kTitle = QStringLiteral("PIERGLOW");
const QString kHostWelcome = QStringLiteral(u"いらっしゃい。お客さん。");
const QString kLeader1 = QStringLiteral(u"おい！お前、よそモンだなぁ？そこは俺の席だぜ");
const QString kLeader2 = QStringLiteral(u"ここの決まりを教えてやるぜ！野郎共！やっちまえッ！");
const QString kComeBack = QStringLiteral(u"出直して来な！");

} // namespace

class GameWindowTest : public QObject {
    Q_OBJECT

    frmMain* w = nullptr;
    // Seconds, as the round clock reads them. Time stands still unless a test changes this.
    float now = 1000.0f;
    // Random numbers handed out from the front, one per request. A test queues just the draws it
    // cares about; after those, requests get 0.99.
    std::deque<double> draws;
    // Interval long enough that only the test's own calls tick.
    static constexpr int kManual = 100000000;

    // Maps a point in a control to window coordinates. An offset with a negative x, as the default
    // has, means the control's centre.
    QPoint At(QWidget* control, QPoint offset = QPoint(-1, -1)) const
    {
        const QPoint local = offset.x() < 0 ? control->rect().center() : offset;
        return control->mapTo(w, local);
    }
    // The move goes to the top-level window, not to the control, so Qt picks the receiver itself:
    // a hidden control gets nothing and what lies behind it is hit instead.
    void MoveTo(QWidget* control, QPoint offset = QPoint(-1, -1))
    {
        QTest::mouseMove(w->windowHandle(), At(control, offset));
    }
    // Calls the timer's handler directly, so the effects of n ticks are complete on return without
    // running the event loop.
    void Tick(int n = 1)
    {
        for (int i = 0; i < n; ++i)
            w->Timer1_Timer();
    }
    // Starts a round from the menu with the three opening lines closed.
    QStringList StartFromMenu()
    {
        // Must be constructed before the trigger, which returns only after the opening lines have
        // been closed.
        ModalCloser closer;
        closer.describe = Describe;
        w->mnuStart->trigger();
        return closer.seen;
    }

private slots:
    void initTestCase()
    {
        pg::InstallFontSubstitutions();
        pg::SetRoundClockForTest([this] { return now; });
        pg::SetRandomForTest([this] {
            if (draws.empty())
                return 0.99; // nobody shows up
            const double d = draws.front();
            draws.pop_front();
            return d;
        });
    }

    void init()
    {
        // The hooks capture this test object and outlive the single case, so their sources are
        // reset here. The hit counts and sound buffer are globals that a new window does not
        // clear.
        now = 1000.0f;
        draws.clear();
        MainModule::HitCounts = {0, 0};
        MainModule::SoundBuffer.clear();
        w = new frmMain;
        w->Engine.ResetWindows();
        w->show();
        // Mouse events are sent to the native window handle, so the window has to be on screen
        // before a test begins.
        QVERIFY(QTest::qWaitForWindowExposed(w));
    }

    void cleanup()
    {
        delete w;
        w = nullptr;
    }

    void layoutAsDesigned()
    {
        QCOMPARE(w->Canvas->size(), QSize(584, 409));
        // Equal minimum and maximum sizes mean the user cannot resize the window.
        QCOMPARE(w->minimumSize(), w->maximumSize());
        struct Item {
            QWidget* control;
            QRect rect;
        } items[] = {
            {w->imgHole[0], {104, 96, 48, 48}}, // stored at 705 twips, grown by its first picture
            {w->imgHole[1], {176, 96, 48, 48}},   {w->imgHole[2], {248, 96, 48, 48}},
            {w->imgHole[3], {320, 96, 48, 48}},   {w->imgHole[4], {392, 96, 48, 48}},
            {w->imgHole[5], {104, 240, 48, 48}},  {w->imgHole[6], {176, 240, 48, 48}},
            {w->imgHole[7], {328, 240, 48, 48}},  {w->imgHole[8], {400, 240, 48, 48}},
            {w->imgGate, {240, 224, 64, 95}},     {w->Label1, {168, 176, 201, 17}},
            {w->lblScore, {536, 264, 37, 19}},    {w->lblTime, {536, 296, 37, 16}},
            {w->Image1, {96, 312, 60, 48}},       {w->Image2, {168, 312, 60, 48}},
            {w->Image3, {320, 312, 60, 48}},      {w->Image4, {392, 312, 60, 48}},
        };
        for (const Item& item : items)
            QCOMPARE(item.control->geometry(), item.rect);
        // The window itself is already shown, so a false isVisible here means that the icon is
        // hidden, not merely its parent.
        for (QWidget* icon : w->ItemIcons())
            QVERIFY(!icon->isVisible());
        for (auto* org : w->imgOrg)
            QVERIFY(!org->isVisible());
        QCOMPARE(w->Label1->text(), kTitle);
        QCOMPARE(w->lblScore->text(), QStringLiteral("0"));
        QCOMPARE(w->lblTime->text(), QStringLiteral("0"));
        QVERIFY(!w->Timer1->isActive());
        QCOMPARE(w->Timer1->interval(), 100);
        QCOMPARE(w->Timer1->timerType(), Qt::PreciseTimer);
        QCOMPARE(w->windowTitle(), kTitle);

        // Japanese-capable stand-ins, fixed-pitch for the figures.
        QCOMPARE(QFontInfo(w->lblScore->font()).family(), QStringLiteral("IPAGothic"));
        // QFontInfo reports the family that font matching really chose, not the one asked for, so
        // the check needs both fonts installed.
        QCOMPARE(QFontInfo(w->Label1->font()).family(), QStringLiteral("IPAPGothic"));

        // Flattens the menu bar to one list, each menu's title followed by its items, so the
        // comparison covers order and separators too.
        QStringList menus;
        for (QAction* menu : w->menuBar()->actions()) {
            menus << menu->text();
            for (QAction* item : menu->menu()->actions())
                menus << (item->isSeparator() ? QStringLiteral("-") : item->text());
        }
        QCOMPARE(menus, (QStringList{u"ゲーム(&G)"_qs, u"スタート(&S)"_qs, u"中断(&B)"_qs, u"-"_qs,
                                     u"終了(&X)"_qs, u"ヘルプ(&H)"_qs, u"目次(&C)"_qs, u"-"_qs,
                                     u"バージョン情報(&A)..."_qs}));
    }

    void accessKeysOpenTheMenus()
    {
        w->activateWindow();
        QTest::keyClick(w, Qt::Key_G, Qt::AltModifier);
        // The popup may open only after further events, hence the retrying check.
        QTRY_VERIFY(QApplication::activePopupWidget() != nullptr);
        QCOMPARE(QApplication::activePopupWidget(), qobject_cast<QWidget*>(w->mnuStart->parent()));
        QApplication::activePopupWidget()->close();
    }

    void hintLineAndGate()
    {
        const QPixmap stored = w->imgGate->picture();
        QVERIFY(!stored.isNull());
        // Shown by hand so that its hint can be tested. Image4 stays hidden for the last row of
        // moves below.
        w->Image1->show();

        // Over the bare background: the gate goes blank, the line stays.
        MoveTo(w->Canvas, {20, 20});
        QCOMPARE(w->Label1->text(), kTitle);
        QVERIFY(w->imgGate->picture().isNull());

        MoveTo(w->imgGate);
        QVERIFY(SamePicture(w->imgGate->picture(), pg::LoadResPicture(201)));
        QCOMPARE(w->Label1->text(), QStringLiteral(u"ゲームスタート"));
        QCOMPARE(w->imgGate->size(), QSize(64, 95));

        // A press shows the pressed gate before any release; released
        // outside, it is no click.
        QTest::mousePress(w->windowHandle(), Qt::RightButton, {}, At(w->imgGate));
        QVERIFY(SamePicture(w->imgGate->picture(), pg::LoadResPicture(202)));
        QTest::mouseRelease(w->windowHandle(), Qt::RightButton, {}, At(w->Canvas, {20, 20}));
        // Playing is 0 between rounds and -1 while one runs.
        QCOMPARE(w->Engine.Playing, int16_t(0));

        // The rows form one sequence: where a control leaves the line alone, the expected text is
        // left over from the row before, so they cannot be reordered freely.
        struct Move {
            QWidget* control;
            QString hint;
        } moves[] = {
            {w->Image1, u"ハンドガン"_qs},
            {w->imgHole[0], u"ハンドガン"_qs}, // straight onto a window: the line keeps its text
            {w->lblScore, u"得点"_qs},
            {w->Label1, u"得点"_qs},          // the line itself reaches no handler
            {w->lblTime, u"残り時間"_qs},
            {w->Image4, kTitle},              // hidden: its place is background
        };
        for (const Move& m : moves) {
            MoveTo(m.control);
            QCOMPARE(w->Label1->text(), m.hint);
        }
        QVERIFY(w->imgGate->picture().isNull());

        // During a round the gate answers nothing.
        StartFromMenu();
        // The timer keeps its 100 ms here, so real ticks may run. They do not end the round,
        // because now stands still, and bring nobody up, because draws is empty.
        MoveTo(w->imgGate);
        QTest::mousePress(w->windowHandle(), Qt::LeftButton, {}, At(w->imgGate));
        QTest::mouseRelease(w->windowHandle(), Qt::LeftButton, {}, At(w->imgGate));
        QVERIFY(w->imgGate->picture().isNull());
        QCOMPARE(w->Label1->text(), kTitle);
        w->mnuBreak->trigger();
        // ...and after it, the blank gate answers again.
        MoveTo(w->imgGate, {5, 5});
        // The pointer already rests on the gate's centre; another point makes this a real move.
        QVERIFY(SamePicture(w->imgGate->picture(), pg::LoadResPicture(201)));
    }

    void wholeRoundFromTheGate()
    {
        w->Timer1->setInterval(kManual);
        now = 100.5f; // ends at 130, ties to even
        MoveTo(w->imgGate);
        ModalCloser closer;
        closer.describe = Describe;
        // The callback runs for every modal window, so the result is accumulated: one line opening
        // over the pressed gate is enough.
        bool pressedGateShown = false;
        closer.onModal = [&](QWidget*) {
            pressedGateShown = pressedGateShown || SamePicture(w->imgGate->picture(), pg::LoadResPicture(202));
            return true;
        };
        QTest::mouseClick(w->windowHandle(), Qt::LeftButton, {}, At(w->imgGate));
        QCOMPARE(closer.seen, (QStringList{"102:" + kHostWelcome, "103:" + kLeader1, "103:" + kLeader2}));
        QVERIFY(pressedGateShown);
        QCOMPARE(w->Engine.Playing, int16_t(-1));
        QCOMPARE(w->Engine.EndTime, 130);
        QCOMPARE(w->lblScore->text(), QStringLiteral("0"));
        // 130 - 100.5 leaves 29.5, shown as 29: the fraction is cut off, not rounded. At 101
        // exactly 29 remain, so the text is the same after the ticks below.
        QCOMPARE(w->lblTime->text(), QStringLiteral("29"));
        QVERIFY(w->Timer1->isActive());
        QVERIFY(w->imgGate->picture().isNull());

        // A gangster shows up in window 0 and rises.
        draws = {0.0};
        now = 101.0f;
        Tick(3);
        QCOMPARE(w->Engine.WindowState[0], int16_t(3));
        QVERIFY(SamePicture(w->imgHole[0]->picture(), w->imgOrg[3]->picture()));
        QCOMPARE(w->lblTime->text(), QStringLiteral("29"));

        // Shot with the right button: marked at once, scored by the next tick.
        QTest::mousePress(w->windowHandle(), Qt::RightButton, {}, At(w->imgHole[0]));
        // No release has been sent yet, so it is the press that marks the window. 15 is the state
        // of an enemy that has been hit.
        QCOMPARE(w->Engine.WindowState[0], int16_t(15));
        QVERIFY(!MainModule::SoundBuffer.isEmpty());
        // Marking changes the state alone; the picture moves on to imgOrg[4] with the next tick.
        QVERIFY(SamePicture(w->imgHole[0]->picture(), w->imgOrg[3]->picture()));
        QTest::mouseRelease(w->windowHandle(), Qt::RightButton, {}, At(w->imgHole[0]));
        Tick();
        QCOMPARE(w->lblScore->text(), QStringLiteral("10"));
        QVERIFY(SamePicture(w->imgHole[0]->picture(), w->imgOrg[4]->picture()));

        // Time is up: the leader's line, then the result.
        now = 130.0f;
        // The closer still holds the three opening lines. A clock reading equal to EndTime is
        // enough to end the round.
        closer.seen.clear();
        Tick();
        QCOMPARE(closer.seen, (QStringList{"103:" + kComeBack, u"over:1/0/10"_qs}));
        QCOMPARE(w->Engine.Playing, int16_t(0));
        QVERIFY(!w->Timer1->isActive());
        // Running out puts the interval back to 100, whatever it was; here it was kManual.
        QCOMPARE(w->Timer1->interval(), 100);
        for (int i = 0; i < pg::kWindows; ++i)
            QCOMPARE(w->Engine.WindowState[i], int16_t(0));
        QCOMPARE(w->lblScore->text(), QStringLiteral("10"));
        // Ten points earn no item, so the icons stay hidden.
        for (QWidget* icon : w->ItemIcons())
            QVERIFY(!icon->isVisible());
    }

    void startItemKeepsTheHoverGate()
    {
        w->Timer1->setInterval(kManual);
        MoveTo(w->imgGate);
        ModalCloser closer;
        // Overwritten at each line, so it tells what the gate showed when the last one opened.
        bool hoverShown = false;
        closer.onModal = [&](QWidget*) {
            hoverShown = SamePicture(w->imgGate->picture(), pg::LoadResPicture(201));
            return true;
        };
        w->mnuStart->trigger();
        QVERIFY(hoverShown);
        QCOMPARE(w->Engine.Playing, int16_t(-1));
        QVERIFY(w->imgGate->picture().isNull());

        // A second start while the round runs does nothing at all.
        closer.seen.clear();
        const int32_t end = w->Engine.EndTime;
        // Without this step a wrongly accepted restart would compute the same EndTime, 1030, and
        // go unnoticed; now it would give 1035.
        now += 5;
        w->mnuStart->trigger();
        QTest::mouseClick(w->windowHandle(), Qt::LeftButton, {}, At(w->imgGate));
        QVERIFY(closer.seen.isEmpty());
        QCOMPARE(w->Engine.EndTime, end);
    }

    void abortMidRoundAndTwice()
    {
        w->Timer1->setInterval(kManual);
        StartFromMenu();
        draws = {0.0};
        Tick(2);
        // Moves the time label to 27 (1030 - 1003), so that an abort that reset or refreshed it
        // differently would show.
        now += 3;
        Tick();
        const QString timeShown = w->lblTime->text();
        QTest::mousePress(w->windowHandle(), Qt::LeftButton, {}, At(w->imgHole[0]));
        QCOMPARE(w->Engine.WindowState[0], int16_t(15));

        ModalCloser closer;
        // The second pass aborts with no round running and must leave everything as the first did.
        for (int twice = 0; twice < 2; ++twice) {
            w->mnuBreak->trigger();
            QVERIFY(!w->Timer1->isActive());
            QCOMPARE(w->Engine.Playing, int16_t(0));
            QCOMPARE(w->Engine.WindowState[0], int16_t(0));
            QVERIFY(SamePicture(w->imgHole[0]->picture(), w->imgOrg[0]->picture()));
            QCOMPARE(MainModule::HitCounts[0], int16_t(0)); // the marked hit is dropped
            QCOMPARE(w->lblTime->text(), timeShown);
            QCOMPARE(w->lblScore->text(), QStringLiteral("0"));
            // Unlike a round that runs out, an abort leaves the interval alone.
            QCOMPARE(w->Timer1->interval(), kManual);
        }
        QVERIFY(closer.seen.isEmpty());
    }

    void aboutBoxWhileTheRoundRunsOut()
    {
        // The trigger below blocks inside the about box, so the test cannot call Tick; the timer
        // has to fire within the nested event loop.
        w->Timer1->setInterval(10); // real ticks
        now = 100.4f;
        StartFromMenu();
        ModalCloser closer;
        closer.describe = Describe;
        closer.onModal = [&](QWidget* m) {
            if (m->inherits("frmAbout")) {
                // The round began at 100.4 and ends at 130, so the next real tick finds it over.
                // Returning false leaves the about box open meanwhile.
                now = 131.0f; // the round runs out behind the about box
                return false;
            }
            // The kept about box is closed only once the result window has appeared; until then
            // the trigger does not return.
            if (qobject_cast<frmOver*>(m))
                QTimer::singleShot(20, &closer, &ModalCloser::closeKept);
            return true;
        };
        w->mnuAbout->trigger();
        QCOMPARE(closer.seen, (QStringList{u"frmAbout"_qs, "103:" + kComeBack, u"over:0/0/0"_qs}));
        QCOMPARE(w->Engine.Playing, int16_t(0));
        QCOMPARE(w->Timer1->interval(), 100);
    }

    void itemsBetweenRoundsDescribeThemselves()
    {
        for (QWidget* icon : w->ItemIcons())
            icon->show();
        const int32_t end = w->Engine.EndTime;
        ModalCloser closer;
        closer.describe = Describe;
        // Clicks follow the order of ItemIcons, and the expected lines below rely on it.
        for (QWidget* icon : w->ItemIcons())
            QTest::mouseClick(w->windowHandle(), Qt::LeftButton, {}, At(icon));
        QCOMPARE(closer.seen,
                 (QStringList{u"102:ゲーム中に選ぶと、二丁の拳銃で人の動きが遅く感じられます"_qs,
                              u"102:敵を一人撃つごとの点数が増えます"_qs,
                              u"102:ゲーム中に選ぶと、窓から出ている人すべてを攻撃できます。"_qs,
                              u"102:制限時間が少し増えます"_qs}));
        for (QWidget* icon : w->ItemIcons())
            QVERIFY(icon->isVisible());
        // These checks show that no item took effect: no slower timer, no points, no extra time,
        // no shot.
        QCOMPARE(w->Timer1->interval(), 100);
        QCOMPARE(w->Engine.PointsPerEnemy, uint8_t(0));
        QCOMPARE(w->Engine.EndTime, end);
        QVERIFY(MainModule::SoundBuffer.isEmpty());
    }

    void itemsDuringARound()
    {
        for (QWidget* icon : w->ItemIcons())
            icon->show();
        w->Timer1->setInterval(kManual);
        now = 200.0f;
        StartFromMenu();
        // An enemy in window 0, a civilian in window 1.
        draws = {0.0, 0.99, 0.0};
        // The draws are used in order: 0.0 brings the enemy into window 0; 0.99 and then 0.0 give
        // window 1 a civilian instead. The remaining windows get the default 0.99 and stay empty.
        Tick();
        QCOMPARE(w->Engine.WindowState[0], int16_t(1));
        QCOMPARE(w->Engine.WindowState[1], int16_t(5));

        ModalCloser closer;
        auto click = [&](QWidget* icon) { QTest::mouseClick(w->windowHandle(), Qt::LeftButton, {}, At(icon)); };
        click(w->Image3);
        QCOMPARE(w->Engine.WindowState[0], int16_t(15));
        // A civilian that has been hit is marked 20, where an enemy gets 15.
        QCOMPARE(w->Engine.WindowState[1], int16_t(20));
        QVERIFY(!MainModule::SoundBuffer.isEmpty());
        click(w->Image2);
        QCOMPARE(w->Engine.PointsPerEnemy, uint8_t(15));
        click(w->Image4);
        // The round was due to end at 230 (200 + 30), so the item adds ten seconds.
        QCOMPARE(w->Engine.EndTime, 240);
        click(w->Image1);
        // Set to 140 outright rather than scaled: here it comes down from kManual, in a later test
        // up from 10.
        QCOMPARE(w->Timer1->interval(), 140);
        for (QWidget* icon : w->ItemIcons())
            QVERIFY(!icon->isVisible());
        QVERIFY(closer.seen.isEmpty());

        Tick();
        // The enemy brings 15 and the total is -15, so the civilian costs 30. Hits are scored at
        // the tick, which is why Image2 counts although it was clicked after the bomb.
        QCOMPARE(w->lblScore->text(), QStringLiteral("-15"));
        QCOMPARE(MainModule::HitCounts, (std::array<int16_t, 2>{1, 1}));
    }

    void pressBetweenRoundsDoesNothing()
    {
        for (auto button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
            for (auto* hole : w->imgHole)
                QTest::mouseClick(w->windowHandle(), button, {}, At(hole));
        for (int i = 0; i < pg::kWindows; ++i)
            QCOMPARE(w->Engine.WindowState[i], int16_t(0));
        QVERIFY(MainModule::SoundBuffer.isEmpty());
    }

    void intervalOutlivesAbortsUntilARoundRunsOut()
    {
        w->Timer1->setInterval(10); // the fast-tick code
        w->Image1->show();
        now = 300.0f;
        StartFromMenu();
        QCOMPARE(w->Timer1->interval(), 10);
        QTest::mouseClick(w->windowHandle(), Qt::LeftButton, {}, At(w->Image1));
        QCOMPARE(w->Timer1->interval(), 140);
        w->mnuBreak->trigger();
        StartFromMenu();
        QCOMPARE(w->Timer1->interval(), 140);
        ModalCloser closer;
        // The second round ends at 330 and the clock now reads 331. The retrying check below runs
        // the event loop, so a real 140 ms tick ends the round, with the closer ready for its
        // windows.
        now += 31;
        QTRY_COMPARE(w->Engine.Playing, int16_t(0));
        QCOMPARE(w->Timer1->interval(), 100);
    }

    void unloadStopsTheMusicAndNothingElse()
    {
        QStringList boxes;
        const auto previous = pg::SetMciErrorBox([&](const std::string& text) { boxes << QString::fromStdString(text); });
        const QString saved = QDir::currentPath();
        // The music file is looked up relative to the current directory, which is restored at the
        // end.
        QDir::setCurrent(QStringLiteral(PIERGLOW_GAME_DIR)); // where m01.mid is
        w->Timer1->setInterval(kManual);
        StartFromMenu();
        QCOMPARE(MainModule::BgmPlaying, int16_t(1));

        // Closed during a round: the music stops, no line, no result window.
        ModalCloser closer;
        QVERIFY(w->close());
        QCOMPARE(MainModule::BgmPlaying, int16_t(0));
        QVERIFY(closer.seen.isEmpty());

        // Closed between rounds: nothing is sent (a stop with nothing open
        // would fail and show its box).
        frmMain idle;
        idle.show();
        QVERIFY(idle.close());
        QVERIFY(boxes.isEmpty());
        QDir::setCurrent(saved);
        // The replacement box refers to the local list boxes, so it has to be taken out before the
        // list goes away.
        pg::SetMciErrorBox(previous);
    }

    void oneCopyPerUser()
    {
        // A private runtime directory keeps a copy of the game already running for this user from
        // affecting the result.
        QTemporaryDir runtime;
        QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
        {
            frmMain first;
            QVERIFY(first.Form_Load());
            frmMain second;
            // Refused while first is alive, even within one process. Leaving the block destroys
            // both windows, after which a new one may load.
            QVERIFY(!second.Form_Load());
        }
        frmMain again;
        QVERIFY(again.Form_Load());
        qputenv("XDG_RUNTIME_DIR", saved);
    }
};

QTEST_MAIN(GameWindowTest)
#include "test_frmMain.moc"
