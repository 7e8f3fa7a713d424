// The title window: the hidden text box, its echo, the two codes and the
// ways it closes.

#include "ModalWatcher.h"
#include "dialogs/ClickLabel.h"
#include "dialogs/frmTitle.h"
#include "platform/Fonts.h"

#include <QLineEdit>
#include <QTimer>
#include <QtTest>

namespace {

// An item icon that notes the order in which icons are made visible.
class Icon : public QWidget {
public:
    // The icons have no parent, so each would pop up as a window of its own; the attribute lets
    // their visible state change without anything reaching the screen.
    Icon(int n, QList<int>* order) : n_(n), order_(order) { setAttribute(Qt::WA_DontShowOnScreen); }
    // show() and hide() both end up here, so the list records each request to show, repeats
    // included, while hiding adds nothing.
    void setVisible(bool visible) override
    {
        if (visible)
            order_->append(n_);
        QWidget::setVisible(visible);
    }

private:
    int n_;
    QList<int>* order_;
};

// The game window's timer and icons, with a title window over them.
struct Fixture {
    Fixture()
    {
        // The starting value that tells later whether a code changed the timer: 100 means
        // untouched.
        timer.setInterval(100);
        for (int i = 0; i < 4; ++i) {
            // Numbered from 1, so icons shown from first to last give the list {1, 2, 3, 4}.
            icons[i] = std::make_unique<Icon>(i + 1, &shown);
            icons[i]->hide();
        }
        // The title window gets plain pointers to the timer and icons, which stay owned by the
        // fixture. The window itself deletes itself on closing, hence the QPointer.
        title = new frmTitle(&timer, {icons[0].get(), icons[1].get(), icons[2].get(), icons[3].get()});
        // show() returns at once, unlike exec(), so the test body can go on driving the window.
        title->show();
    }
    // A failed check returns early from the test, so the window is closed here if it is still
    // there.
    ~Fixture()
    {
        if (title)
            title->close();
    }
    QTimer timer;
    // Declared before the icons that point to it, so it is destroyed after them.
    QList<int> shown;
    std::array<std::unique_ptr<Icon>, 4> icons;
    QPointer<frmTitle> title;
};

} // namespace

// Each test builds a fresh Fixture, so an interval or icon changed by one code cannot leak into
// the next case. Keys are sent to the native window rather than to the text box, so they arrive
// there only if the window keeps its focus on the box.
class TestTitle : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { pg::InstallFontSubstitutions(); }

    void layout()
    {
        Fixture f;
        QVERIFY(QTest::qWaitForWindowExposed(f.title));
        QCOMPARE(f.title->size(), QSize(318, 231));
        QVERIFY(f.title->windowFlags() & Qt::Tool);
        QVERIFY(!(f.title->windowFlags() & (Qt::WindowTitleHint | Qt::WindowCloseButtonHint)));
        QCOMPARE(f.title->Text1->geometry(), QRect(8, 256, 177, 16));
        QCOMPARE(f.title->Label1->geometry(), QRect(120, 200, 193, 9));
        QCOMPARE(f.title->focusWidget(), f.title->Text1);
        QVERIFY(!f.title->Label1->text().isEmpty());
        // The box starts at y 256 in a window 231 high, so it lies wholly below the visible area.
        // It is placed out of sight rather than hidden, because a hidden widget cannot hold the
        // focus.
        QVERIFY(!f.title->rect().intersects(f.title->Text1->geometry()));
    }

    void echo()
    {
        Fixture f;
        QVERIFY(QTest::qWaitForWindowActive(f.title));
        QStringList echoes;
        // Records the label straight after each key, so a late or missed update shows up at the
        // step where it happened.
        auto step = [&](Qt::Key key) {
            QTest::keyClick(f.title->windowHandle(), key);
            echoes << f.title->Label1->text();
        };
        step(Qt::Key_K);
        step(Qt::Key_T);
        step(Qt::Key_Backspace);
        step(Qt::Key_Backspace);
        QCOMPARE(echoes, QStringList({"k_", "kt_", "k_", "_"}));
        // Inserted without a key event, which shows that the echo follows the box's text and not
        // the key presses.
        f.title->Text1->insert(QStringLiteral(u"貼り付け"));
        QCOMPARE(f.title->Label1->text(), QStringLiteral(u"貼り付け_"));
        QVERIFY(IsOpen(f.title));
    }

    // A code counts only when the whole text equals it, case included. "velocityburst" sets the
    // interval to 10 and "fullkits" shows the icons; a blank, a missing or extra letter, or both
    // codes run together leave 100 and no icons.
    void codes_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("interval");
        QTest::addColumn<bool>("icons");
        QTest::newRow("fast tick") << "velocityburst" << 10 << false;
        QTest::newRow("item reveal") << "fullkits" << 100 << true;
        QTest::newRow("empty") << "" << 100 << false;
        QTest::newRow("capitals") << "VELOCITYBURST" << 100 << false;
        QTest::newRow("mixed case") << "Fullkits" << 100 << false;
        QTest::newRow("leading blank") << " fullkits" << 100 << false;
        QTest::newRow("trailing blank") << "velocityburst " << 100 << false;
        QTest::newRow("one less") << "velocityburs" << 100 << false;
        QTest::newRow("one more") << "fullkitss" << 100 << false;
        QTest::newRow("full-width") << QStringLiteral(u"ｆｕｌｌｋｉｔｓ") << 100 << false;
        QTest::newRow("both codes") << "velocityburstfullkits" << 100 << false;
        // 13 + 500 = 513 characters, starting with a valid code, to catch a comparison that looks
        // just at the beginning.
        QTest::newRow("long text") << QString("velocityburst") + QString(500, 'x') << 100 << false;
    }

    void codes()
    {
        QFETCH(QString, typed);
        QFETCH(int, interval);
        QFETCH(bool, icons);
        Fixture f;
        QVERIFY(QTest::qWaitForWindowActive(f.title));
        f.title->Text1->setText(typed);
        // Makes sure the box did not shorten the text; a length limit could cut the long row down
        // to a valid code.
        QCOMPARE(f.title->Text1->text(), typed);
        QTest::keyClick(f.title->windowHandle(), Qt::Key_Return);
        // Return closes the window whether or not the text was a code.
        QVERIFY(!IsOpen(f.title));
        QCOMPARE(f.timer.interval(), interval);
        // Comparing the whole list also catches a wrong order or an icon shown twice.
        QCOMPARE(f.shown, icons ? QList<int>({1, 2, 3, 4}) : QList<int>());
    }

    // Each key with the modifiers and the text the X server's keyboard gives
    // it: the carriage return closes and compares, whatever key gave it.
    void carriageReturn_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("closes");
        QTest::newRow("Return") << int(Qt::Key_Return) << 0 << "\r" << true;
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << "\r" << true;
        QTest::newRow("Ctrl+M") << int(Qt::Key_M) << int(Qt::ControlModifier) << "\r" << true;
        QTest::newRow("Ctrl+Return") << int(Qt::Key_Return) << int(Qt::ControlModifier) << "\r" << true;
        QTest::newRow("Alt+Return") << int(Qt::Key_Return) << int(Qt::AltModifier) << "\r" << true;
        QTest::newRow("Shift+Return") << int(Qt::Key_Return) << int(Qt::ShiftModifier) << "\r" << true;
        QTest::newRow("Ctrl+J, a line feed") << int(Qt::Key_J) << int(Qt::ControlModifier) << "\n" << false;
        QTest::newRow("M") << int(Qt::Key_M) << 0 << "m" << false;
    }

    void carriageReturn()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, text);
        QFETCH(bool, closes);
        Fixture f;
        QVERIFY(QTest::qWaitForWindowActive(f.title));
        // With a valid code already in place, the icons tell whether the key also ran the
        // comparison or merely closed the window.
        f.title->Text1->setText(QStringLiteral("fullkits"));
        const auto mods = Qt::KeyboardModifiers(modifiers);
        // The text is passed explicitly because the rows turn on it: Ctrl+M has to arrive as "\r"
        // and Ctrl+J as "\n".
        QTest::sendKeyEvent(QTest::Press, f.title->windowHandle(), Qt::Key(key), text, mods);
        // The press alone may have closed and deleted the window, leaving nothing to send the
        // release to.
        if (f.title)
            QTest::sendKeyEvent(QTest::Release, f.title->windowHandle(), Qt::Key(key), text, mods);
        QCOMPARE(IsOpen(f.title), !closes);
        QCOMPARE(f.shown, closes ? QList<int>({1, 2, 3, 4}) : QList<int>());
    }

    // Typed rather than set: every key reaches the hidden box, and a code
    // typed whole with more after it does not count.
    void longTypedTextComparedWhole()
    {
        Fixture f;
        QVERIFY(QTest::qWaitForWindowActive(f.title));
        // 8 + 300 = 308 characters, each sent as its own key click.
        const QString typed = QStringLiteral("fullkits") + QString(300, 'z');
        for (QChar c : typed)
            QTest::keyClick(f.title->windowHandle(), c.toLatin1());
        QCOMPARE(f.title->Text1->text(), typed);
        QCOMPARE(f.title->Label1->text(), typed + '_');
        QTest::keyClick(f.title->windowHandle(), Qt::Key_Enter, Qt::KeypadModifier);
        QVERIFY(!IsOpen(f.title));
        QVERIFY(f.shown.isEmpty());
    }

    void otherKeysLeaveItOpen_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Esc") << int(Qt::Key_Escape);
        QTest::newRow("letter") << int(Qt::Key_Q);
        QTest::newRow("Space") << int(Qt::Key_Space);
        QTest::newRow("Tab") << int(Qt::Key_Tab);
        QTest::newRow("F1") << int(Qt::Key_F1);
    }

    void otherKeysLeaveItOpen()
    {
        QFETCH(int, key);
        Fixture f;
        QVERIFY(QTest::qWaitForWindowActive(f.title));
        QTest::keyClick(f.title->windowHandle(), Qt::Key(key));
        QVERIFY(IsOpen(f.title));
        // Even after Tab the hidden box keeps the focus, so typing can go on.
        QCOMPARE(QApplication::focusWidget(), f.title->Text1);
    }

    void mouse_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<bool>("closesOnPress");
        QTest::addColumn<bool>("closesOnRelease");
        QTest::newRow("left on picture") << int(Qt::LeftButton) << QPoint(40, 40) << true << true;
        QTest::newRow("right on picture") << int(Qt::RightButton) << QPoint(300, 220) << true << true;
        QTest::newRow("middle on picture") << int(Qt::MiddleButton) << QPoint(5, 225) << true << true;
        // The label covers x 120 to 312 and y 200 to 208, so (130, 204) falls on it, while the
        // three picture points above miss it. A left click there counts on release, a right click
        // not at all.
        QTest::newRow("left on notice") << int(Qt::LeftButton) << QPoint(130, 204) << false << true;
        QTest::newRow("right on notice") << int(Qt::RightButton) << QPoint(130, 204) << false << false;
    }

    void mouse()
    {
        QFETCH(int, button);
        QFETCH(QPoint, at);
        QFETCH(bool, closesOnPress);
        QFETCH(bool, closesOnRelease);
        Fixture f;
        QVERIFY(QTest::qWaitForWindowExposed(f.title));
        // Press and release are sent apart to show which of them closes the window.
        QTest::mousePress(f.title->windowHandle(), Qt::MouseButton(button), {}, at);
        QCOMPARE(IsOpen(f.title), !closesOnPress);
        if (closesOnPress)
            return;
        QTest::mouseRelease(f.title->windowHandle(), Qt::MouseButton(button), {}, at);
        QCOMPARE(IsOpen(f.title), !closesOnRelease);
        // Closing by mouse leaves the timer alone.
        QCOMPARE(f.timer.interval(), 100);
    }

    void modalAndDeletedOnClose()
    {
        QTimer timer;
        std::array<QWidget*, 4> none{};
        QPointer<frmTitle> title = new frmTitle(&timer, none);
        // Queued before exec(), which blocks, so it runs inside the dialog's own loop.
        QTimer::singleShot(0, [&] {
            if (title) {
                QVERIFY(title->isModal());
                QTest::keyClick(title->windowHandle(), Qt::Key_Return);
            }
        });
        // A fallback: if Return fails to close the window, exec() still ends after two seconds.
        QTimer::singleShot(2000, [&] { if (title) title->close(); });
        title->exec();
        // No waiting is needed, since exec() deletes a delete-on-close dialog before it returns.
        QVERIFY(title.isNull());
    }
};

QTEST_MAIN(TestTitle)
#include "test_title.moc"
