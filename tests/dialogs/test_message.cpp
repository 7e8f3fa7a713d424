// The message window and ShowMessage.

#include "ModalWatcher.h"
#include "dialogs/ShowMessage.h"
#include "dialogs/frmMes.h"
#include "platform/Fonts.h"
#include "platform/Resources.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QtTest>

namespace {

// Checks the message window on its own and as MainModule::ShowMessage drives it. The direct tests
// build a frmMes, send input to its native window handle and see whether it stays open.
// ShowMessage does not return until its window is gone, so there a ModalWatcher set up beforehand
// acts from inside the nested loop. Look copies what is visible at that moment into a Seen value,
// which outlives the window and is compared once the calls are over.
struct Seen {
    QString text;
    QImage portrait;
    bool focusOnPicture = false;
    QPoint centreOffset;
};

// Anything but a frmMes gives a default Seen, whose empty text fails the later comparison.
Seen Look(QWidget* w)
{
    auto* mes = qobject_cast<frmMes*>(w);
    Seen seen;
    if (!mes)
        return seen;
    seen.text = mes->Label1->text();
    seen.portrait = mes->Picture1->pixmap().toImage();
    seen.focusOnPicture = mes->focusWidget() == mes->Picture1;
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // Both rectangles are in screen coordinates, and the frame counts as part of the window, so
    // (0, 0) means the outer frame is centred in the usable screen area.
    seen.centreOffset = mes->frameGeometry().center() - area.center();
    return seen;
}

} // namespace

class TestMessage : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { pg::InstallFontSubstitutions(); }

    void layout()
    {
        frmMes mes;
        QCOMPARE(mes.windowTitle(), QStringLiteral("Message"));
        QCOMPARE(mes.size(), QSize(367, 103));
        QCOMPARE(mes.minimumSize(), mes.maximumSize());
        QVERIFY(mes.windowFlags() & Qt::Tool);
        QVERIFY(mes.windowFlags() & Qt::WindowCloseButtonHint);
        QVERIFY(!(mes.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QVERIFY(mes.testAttribute(Qt::WA_DeleteOnClose));
        // This window lives on the stack, so a close that deleted it would free memory that did
        // not come from new.
        mes.setAttribute(Qt::WA_DeleteOnClose, false);

        // The picture box spans rows 40 to 104 in a window 103 high, so its last two rows are cut
        // off.
        QCOMPARE(mes.Picture1->geometry(), QRect(8, 40, 65, 65));
        QCOMPARE(mes.Label1->geometry(), QRect(88, 8, 273, 89));
        // The button ends at x 288 + 73 - 1 = 360 and y 72 + 25 - 1 = 96; the label at 88 + 273 -
        // 1 = 360 and 8 + 89 - 1 = 96.
        QCOMPARE(mes.cmdOk->geometry(), QRect(288, 72, 73, 25));
        // OK shares the label's right and lower edges and lies above it.
        QCOMPARE(mes.cmdOk->geometry().bottomRight(), mes.Label1->geometry().bottomRight());
        // The label covers this point too, and childAt() returns the topmost child, so this proves
        // the stacking order.
        QCOMPARE(mes.childAt(mes.cmdOk->geometry().center()), mes.cmdOk);
        QVERIFY(mes.cmdOk->isDefault());
        QCOMPARE(mes.cmdOk->text(), QStringLiteral("OK"));
        QCOMPARE(mes.cmdOk->font().pixelSize(), 19);
        QVERIFY(mes.cmdOk->font().bold());
        QCOMPARE(mes.Label1->font().pixelSize(), 16);
        QVERIFY(mes.Label1->font().bold());
        QVERIFY(mes.Label1->wordWrap());
        QVERIFY(mes.Label1->text().isEmpty());
        QCOMPARE(mes.Label1->palette().color(QPalette::WindowText),
                 mes.palette().color(QPalette::ButtonText));

        mes.Label1->setText(QStringLiteral(u"ようこそ、ピアグロウへ！今夜も悪党どもが来るぞ。"));
        mes.show();
        QVERIFY(QTest::qWaitForWindowExposed(&mes));
        QCOMPARE(mes.focusWidget(), mes.Picture1);
        // Both samples sit on an edge: (88, 96) is the label's bottom left pixel, and x 72 is the
        // picture box's last column, 8 + 65 - 1.
        const QImage shot = mes.grab().toImage();
        // Opaque white label, black picture box.
        QCOMPARE(shot.pixelColor(88, 96), QColor(Qt::white));
        QCOMPARE(shot.pixelColor(72, 100), QColor(Qt::black));
    }

    // Keys that enter a character close the window, as do Backspace, Esc and Enter. Arrows,
    // function keys, lone modifiers and Tab leave it open. The "on OK" rows repeat some keys with
    // the button focused, because the result must not depend on which child has the focus.
    void keys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("onOk");
        QTest::addColumn<bool>("closes");
        const int none = Qt::NoModifier;
        QTest::newRow("letter") << int(Qt::Key_A) << none << false << true;
        QTest::newRow("letter on OK") << int(Qt::Key_A) << none << true << true;
        QTest::newRow("Shift+letter") << int(Qt::Key_A) << int(Qt::ShiftModifier) << false << true;
        QTest::newRow("Ctrl+letter") << int(Qt::Key_C) << int(Qt::ControlModifier) << false << true;
        QTest::newRow("digit") << int(Qt::Key_5) << none << false << true;
        QTest::newRow("punctuation") << int(Qt::Key_Comma) << none << false << true;
        QTest::newRow("Space") << int(Qt::Key_Space) << none << false << true;
        QTest::newRow("Backspace") << int(Qt::Key_Backspace) << none << false << true;
        QTest::newRow("Esc") << int(Qt::Key_Escape) << none << false << true;
        QTest::newRow("Esc on OK") << int(Qt::Key_Escape) << none << true << true;
        QTest::newRow("Enter on picture") << int(Qt::Key_Return) << none << false << true;
        QTest::newRow("keypad Enter on picture") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << false << true;
        QTest::newRow("Enter on OK") << int(Qt::Key_Return) << none << true << true;
        QTest::newRow("arrow") << int(Qt::Key_Left) << none << false << false;
        QTest::newRow("arrow on OK") << int(Qt::Key_Down) << none << true << false;
        QTest::newRow("function key") << int(Qt::Key_F1) << none << false << false;
        QTest::newRow("Shift alone") << int(Qt::Key_Shift) << int(Qt::ShiftModifier) << false << false;
        QTest::newRow("Ctrl alone") << int(Qt::Key_Control) << int(Qt::ControlModifier) << false << false;
        QTest::newRow("Alt alone") << int(Qt::Key_Alt) << int(Qt::AltModifier) << false << false;
        QTest::newRow("Tab") << int(Qt::Key_Tab) << none << false << false;
    }

    void keys()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, onOk);
        QFETCH(bool, closes);
        QPointer<frmMes> mes = new frmMes;
        mes->show();
        // Active, not merely exposed: key events go to the focus widget, and there is none until
        // the window is active.
        QVERIFY(QTest::qWaitForWindowActive(mes));
        if (onOk)
            mes->cmdOk->setFocus();
        QTest::keyClick(mes->windowHandle(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(IsOpen(mes), !closes);
        if (mes)
            mes->close();
    }

    void tabMovesFocusBetweenPictureAndOk()
    {
        QPointer<frmMes> mes = new frmMes;
        mes->show();
        QVERIFY(QTest::qWaitForWindowActive(mes));
        QCOMPARE(QApplication::focusWidget(), mes->Picture1);
        QTest::keyClick(mes->windowHandle(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), mes->cmdOk);
        // Getting back to the picture on the second Tab shows that these two are the whole focus
        // chain.
        QTest::keyClick(mes->windowHandle(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), mes->Picture1);
        QVERIFY(IsOpen(mes));
        mes->close();
    }

    // Three lines in a row, each closed its own way (OK, a key, the close
    // box), the second moved first: each opens centred with its own text
    // and portrait, and the caller goes on only after the third.
    void threeCallsInTurn()
    {
        std::vector<Seen> seen;
        ModalWatcher watcher({
            [&](QWidget* w) {
                seen.push_back(Look(w));
                // The button's geometry is relative to the window, so its centre can serve as the
                // click position in window coordinates.
                QTest::mouseClick(w->windowHandle(), Qt::LeftButton, {},
                                  qobject_cast<frmMes*>(w)->cmdOk->geometry().center());
            },
            [&](QWidget* w) {
                seen.push_back(Look(w));
                // Moves this window well off centre, so the third one would fail the centring
                // check if it took over the last position.
                w->move(w->pos() + QPoint(-120, 90));
                QTest::keyClick(w->windowHandle(), Qt::Key_X);
            },
            [&](QWidget* w) {
                seen.push_back(Look(w));
                // Closing the native window takes the path of the close box and bypasses the
                // button and key handling.
                w->windowHandle()->close();
            },
        });
        MainModule::ShowMessage(102, QStringLiteral(u"いらっしゃい！"));
        // The count after each call shows that one window opened and was dealt with before the
        // call returned.
        QCOMPARE(int(seen.size()), 1);
        MainModule::ShowMessage(103, QStringLiteral(u"ここは俺たちのシマだ。"));
        QCOMPARE(int(seen.size()), 2);
        MainModule::ShowMessage(103, QStringLiteral(u"覚悟しな！"));
        QCOMPARE(int(seen.size()), 3);
        // Gives the watcher's 5 ms timer a few more polls, so a stray fourth window would have
        // time to show up.
        QTest::qWait(20);
        QVERIFY(!QApplication::activeModalWidget());

        QCOMPARE(seen[0].text, QStringLiteral(u"いらっしゃい！"));
        QCOMPARE(seen[1].text, QStringLiteral(u"ここは俺たちのシマだ。"));
        QCOMPARE(seen[2].text, QStringLiteral(u"覚悟しな！"));
        for (const Seen& s : seen) {
            QVERIFY(s.focusOnPicture);
            // One pixel is allowed because QRect::center() rounds to whole pixels.
            QVERIFY2(s.centreOffset.manhattanLength() <= 1, "not centred");
        }

        const QImage host = pg::LoadResPicture(102).toImage();
        const QImage leader = pg::LoadResPicture(103).toImage();
        const QImage placeholder = pg::StoredPicture("frmMes", "Picture1.bmp").toImage();
        // Text, focus and centring are already checked by now; just the portrait comparisons are
        // skipped.
        if (host.isNull() || leader.isNull())
            QSKIP("portrait resources not built in");
        QVERIFY(host != leader);
        // QImage treats images of different formats as unequal, so the captured portrait is first
        // converted to the format of its reference.
        QCOMPARE(seen[0].portrait.convertToFormat(host.format()), host);
        QCOMPARE(seen[1].portrait.convertToFormat(leader.format()), leader);
        QCOMPARE(seen[2].portrait.convertToFormat(leader.format()), leader);
        QVERIFY(seen[0].portrait.convertToFormat(placeholder.format()) != placeholder);
    }
};

QTEST_MAIN(TestMessage)
#include "test_message.moc"
