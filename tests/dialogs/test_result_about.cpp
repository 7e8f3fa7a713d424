// The result window, the about box, and modal windows opening over one
// another.

#include "ModalWatcher.h"
#include "dialogs/HitCounts.h"
#include "dialogs/ShowMessage.h"
#include "dialogs/frmAbout.h"
#include "dialogs/frmMes.h"
#include "dialogs/frmOver.h"
#include "platform/Fonts.h"
#include "platform/Forms.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>

// Checks the result window and the about box, first alone and then stacked. Layout tests keep the
// window on the stack with delete-on-close cleared; the key and centring tests use heap windows
// that delete themselves and follow them through a QPointer. The figures and stacking tests go
// through pg::Form, and MainModule::HitCounts is shared state that has to be set before that form
// loads. In the stacking test all the action happens inside the about box's exec(), driven by a
// ModalWatcher and single-shot timers.
class TestResultAbout : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { pg::InstallFontSubstitutions(); }

    void resultLayout()
    {
        frmOver over;
        over.setAttribute(Qt::WA_DeleteOnClose, false);
        QVERIFY(over.windowTitle().isEmpty());
        QCOMPARE(over.size(), QSize(262, 205));
        QVERIFY(over.windowFlags() & Qt::Tool);
        QCOMPARE(over.cmdOk->geometry(), QRect(176, 176, 73, 25));
        // Label1 and Label2 have the same x and width, so with right alignment their figures line
        // up at the same right edge, x 192.
        QCOMPARE(over.Label1->geometry(), QRect(104, 56, 89, 17));
        QCOMPARE(over.Label2->geometry(), QRect(104, 80, 89, 17));
        QCOMPARE(over.Label3->geometry(), QRect(104, 128, 73, 25));
        for (QLabel* label : {over.Label1, over.Label2, over.Label3}) {
            QVERIFY(label->alignment() & Qt::AlignRight);
            // The labels end at row 128 + 25 - 1 = 152, within the picture's 175 rows, so a filled
            // background would blot out part of it.
            QVERIFY(!label->autoFillBackground());
            QVERIFY(label->font().bold());
            QCOMPARE(label->palette().color(QPalette::WindowText),
                     over.palette().color(QPalette::ButtonText));
        }
        QCOMPARE(over.Label1->font().pixelSize(), 16);
        QCOMPARE(over.Label3->font().pixelSize(), 24);
        QCOMPARE(over.Label3->text(), QStringLiteral("0"));
        QVERIFY(over.cmdOk->isDefault());
        // With the focus on OK from the start, Enter and Space work without a click first.
        QCOMPARE(over.focusWidget(), over.cmdOk);

        // Below the picture's 175 rows the window is black.
        over.show();
        QVERIFY(QTest::qWaitForWindowExposed(&over));
        // The sample at (5, 200) lies under the picture and left of the button, which starts at x
        // 176, so it hits bare window.
        QCOMPARE(over.grab().toImage().pixelColor(5, 200), QColor(Qt::black));
    }

    // The expected string joins Label1, Label2 and Label3 with blanks. The score has its own
    // column because the test writes it into the label itself; nothing here works it out from the
    // counts.
    void resultFigures_data()
    {
        QTest::addColumn<int>("enemies");
        QTest::addColumn<int>("civilians");
        QTest::addColumn<int>("score");
        QTest::addColumn<QString>("shown");
        QTest::newRow("no hits") << 0 << 0 << 0 << "0 0 0";
        QTest::newRow("one civilian") << 0 << 1 << -30 << "0 1 -30";
        QTest::newRow("many") << 57 << 3 << 480 << "57 3 480";
    }

    // The load reads the counts; the round end writes the score next, as
    // text with its sign, and it fits the score label.
    void resultFigures()
    {
        QFETCH(int, enemies);
        QFETCH(int, civilians);
        QFETCH(int, score);
        QFETCH(QString, shown);
        MainModule::HitCounts = {int16_t(enemies), int16_t(civilians)};
        pg::Form<frmOver> over;
        // Replaces the "0" that the label holds after loading.
        over().Label3->setText(QString::number(score));
        MainModule::HitCounts = {};  // later changes do not reach a loaded window
        // The counts are zero again by now, so labels that followed them live would give "0 0 480"
        // in the last row instead of "57 3 480".
        QCOMPARE(over().Label1->text() + ' ' + over().Label2->text() + ' ' + over().Label3->text(),
                 shown);
        // Right-aligned text wider than the label would run out on the left, which is where the
        // minus sign stands.
        QVERIFY(over().Label3->fontMetrics().horizontalAdvance(over().Label3->text())
                <= over().Label3->width());
        over.Unload();
    }

    void aboutLayout()
    {
        frmAbout about;
        about.setAttribute(Qt::WA_DeleteOnClose, false);
        QCOMPARE(about.windowTitle(), QStringLiteral(u"バージョン情報"));
        QCOMPARE(about.size(), QSize(346, 120));
        QCOMPARE(about.Image1->geometry(), QRect(0, 0, 83, 95));
        QCOMPARE(about.cmdOk->geometry(), QRect(144, 88, 73, 25));
        QCOMPARE(about.Label1->text(), QStringLiteral("PIERGLOW Version 1.0"));
        // For the two labels just the position is fixed; their size depends on the font and is
        // checked against its metrics below.
        QCOMPARE(about.Label1->pos(), QPoint(72, 24));
        QCOMPARE(about.Label2->pos(), QPoint(64, 56));
        for (QLabel* label : {about.Label1, about.Label2}) {
            QVERIFY(!label->text().isEmpty());
            const QFontMetrics fm = label->fontMetrics();
            // One line, as wide as its text.
            QVERIFY(label->width() >= fm.horizontalAdvance(label->text()));
            QVERIFY(label->width() <= fm.horizontalAdvance(label->text()) + 4);
            QVERIFY(label->height() >= fm.height());
            // Less than two line spacings high means the text has not wrapped.
            QVERIFY(label->height() < 2 * fm.lineSpacing());
            QCOMPARE(label->font().pixelSize(), 16);
            QVERIFY(label->font().bold());
            QCOMPARE(label->palette().color(QPalette::WindowText), QColor(Qt::white));
            // right() is the last column inside the label, so it may be at most 345 in a window
            // 346 wide.
            QVERIFY(label->geometry().right() < about.width());
        }
        QCOMPARE(about.focusWidget(), about.cmdOk);
        // Compares both ways: OK must accept the focus and every other child must refuse it, so
        // Tab has nowhere else to go.
        for (QWidget* w : about.findChildren<QWidget*>())
            QCOMPARE(w->focusPolicy() != Qt::NoFocus, w == about.cmdOk);
    }

    // Runs the same four keys on both windows. A QDialog closes on Esc by default, so the Esc rows
    // show that these two suppress it.
    void keysOnResultAndAbout_data()
    {
        QTest::addColumn<bool>("result");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("closes");
        for (bool result : {true, false}) {
            const char* name = result ? "result" : "about";
            QTest::addRow("%s Esc", name) << result << int(Qt::Key_Escape) << false;
            QTest::addRow("%s letter", name) << result << int(Qt::Key_A) << false;
            QTest::addRow("%s Enter", name) << result << int(Qt::Key_Return) << true;
            QTest::addRow("%s Space", name) << result << int(Qt::Key_Space) << true;
        }
    }

    void keysOnResultAndAbout()
    {
        QFETCH(bool, result);
        QFETCH(int, key);
        QFETCH(bool, closes);
        QPointer<QDialog> dialog;
        if (result)
            dialog = new frmOver;
        else
            dialog = new frmAbout;
        dialog->show();
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        QTest::keyClick(dialog->windowHandle(), Qt::Key(key));
        QCOMPARE(IsOpen(dialog), !closes);
        if (dialog)
            dialog->close();
        // The deletion may wait for the event loop, so this keeps processing events until the
        // pointer clears.
        QTRY_VERIFY(dialog.isNull());
    }

    // Each load opens centred, also after the last one was moved, and the
    // close box unloads like OK.
    void centredAfterMove()
    {
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        // The first round leaves its window off centre; the second would inherit that position if
        // it were remembered.
        for (int round = 0; round < 2; ++round) {
            QPointer<frmOver> over = new frmOver;
            over->show();
            QVERIFY(QTest::qWaitForWindowExposed(over));
            
            QVERIFY((over->frameGeometry().center() - area.center()).manhattanLength() <= 1);
            over->move(over->pos() + QPoint(100, -80));
            QVERIFY(over->windowHandle()->close());
            QTRY_VERIFY(over.isNull());
        }
    }

    // While the about box is open a round runs out: its lines and the
    // result window open over it, take the input, and the about box stays.
    void modalOverModal()
    {
        QStringList order;
        QPointer<QWidget> aboutBox;
        // Starts true and is only ever combined with &&, so one bad observation sticks until the
        // final check.
        bool aboutOpenBeneath = true;
        auto overAbout = [&](QWidget* w) {
            aboutOpenBeneath = aboutOpenBeneath && aboutBox && aboutBox->isVisible();
            order << w->metaObject()->className();
        };
        ModalWatcher watcher({
            [&](QWidget* w) {
                order << w->metaObject()->className();
                aboutBox = w;
                // Deferred so that Poll can return first. Qt does not fire a timer again while its
                // own slot is still running, so opening the next modal loop right here would leave
                // the watcher blind to the two later windows.
                QTimer::singleShot(0, [] {
                    pg::Form<frmOver> over;
                    over().Label3->setText(QStringLiteral("-30"));
                    MainModule::ShowMessage(103, QStringLiteral(u"次は容赦しねえ。"));
                    over().exec();
                });
            },
            [&](QWidget* w) {
                overAbout(w);
                QTest::keyClick(w->windowHandle(), Qt::Key_Space);
            },
            [&](QWidget* w) {
                overAbout(w);
                QTest::keyClick(w->windowHandle(), Qt::Key_Return);
                // The delay lets the result window's exec() unwind before the about box beneath it
                // is closed.
                QTimer::singleShot(20, [&] { if (aboutBox) aboutBox->close(); });
            },
        });
        pg::Form<frmAbout> about;
        about().exec();
        QCOMPARE(order, QStringList({"frmAbout", "frmMes", "frmOver"}));
        QVERIFY(aboutOpenBeneath);
        // Closing the window by itself must clear the form, as Unload() is not called here.
        QVERIFY(!about.Loaded());
    }
};

QTEST_MAIN(TestResultAbout)
#include "test_result_about.moc"
