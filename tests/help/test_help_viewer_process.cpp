// The viewer as a real program on a real X server of its own: it opens a
// window on the shipped file and on a missing one, and ends when that
// window is closed the way a player closes it.
#include "platform/Help.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

namespace {

// Runs the viewer as a separate process on a private Xvfb display under openbox, and watches it
// from outside with xdotool and xprop. The setup builds env_ step by step, first the display, then
// the Qt platform and leak options; openbox, the viewer and the command line tools start with it,
// so the order of those steps matters. Each test starts a viewer, polls for its window by the
// title below, sends Alt+F4 and waits for the process to go. One test holds the viewer as a child
// through QProcess; the other lets the game's own call detach it and follows it through /proc.
const QString kTitle = QStringLiteral(u"PIERGLOW ヘルプ");

} // namespace

class HelpViewerProcess : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // A failure in initTestCase makes Qt Test skip the test functions, so a missing tool shows
        // up once, by name, and not as a string of window timeouts.
        for (const char* tool : {"Xvfb", "openbox", "xdotool", "xprop"})
            QVERIFY2(!QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty(), tool);
        QVERIFY(home_.isValid());

        // -displayfd: the server picks a free display and names it on stdout.
        xvfb_.start(QStringLiteral("Xvfb"), {"-displayfd", "1", "-screen", "0", "1024x768x24", "-nolisten", "tcp"});
        QVERIFY(xvfb_.waitForStarted());
        QElapsedTimer waited;
        waited.start();
        // waitForReadyRead can return on part of a line, so the loop asks for a whole one, in
        // slices of 200 ms for up to 15 s. If nothing came, readLine gives an empty array and the
        // check below fails.
        while (!xvfb_.canReadLine() && waited.elapsed() < 15000)
            xvfb_.waitForReadyRead(200);
        const QByteArray number = xvfb_.readLine().trimmed();
        QVERIFY2(!number.isEmpty(), "Xvfb named no display");
        env_ = QProcessEnvironment::systemEnvironment();
        // Xvfb prints the bare number: "7" on its stdout becomes DISPLAY ":7".
        env_.insert(QStringLiteral("DISPLAY"), QStringLiteral(":") + QString::fromLatin1(number));
        env_.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env_.insert(QStringLiteral("XDG_CONFIG_HOME"), home_.path()); // openbox's own defaults
        // Sanitized builds: a system library's leak is not the viewer's.
        QString lsan = env_.value(QStringLiteral("LSAN_OPTIONS"));
        // Options are separated by colons, so a value from the caller is kept: "verbosity=1"
        // becomes "verbosity=1:suppressions=...", and an empty one gets no leading colon.
        lsan += (lsan.isEmpty() ? "" : ":") + QStringLiteral("suppressions=" PG_LSAN_SUPPRESSIONS);
        env_.insert(QStringLiteral("LSAN_OPTIONS"), lsan);

        // A window manager, so the window gets a close box that Alt+F4 works.
        openbox_.setProcessEnvironment(env_);
        openbox_.start(QStringLiteral("openbox"), {"--sm-disable"});
        QVERIFY(openbox_.waitForStarted());
        waited.restart();
        // A started openbox process does not yet manage windows. The root property with a window
        // id appears once it does; activation and Alt+F4 depend on that.
        while (!Run("xprop", {"-root", "_NET_SUPPORTING_WM_CHECK"}).contains("window id")
               && waited.elapsed() < 15000)
            QTest::qWait(100);
        QVERIFY2(waited.elapsed() < 15000, "openbox did not come up");
    }

    void cleanupTestCase()
    {
        // openbox goes first because it is a client of the Xvfb server. Each gets SIGTERM and 5 s
        // before it is killed.
        for (QProcess* p : {&openbox_, &xvfb_}) {
            p->terminate();
            if (!p->waitForFinished(5000))
                p->kill();
            p->waitForFinished(2000);
        }
    }

    void opensAndEndsWhenClosed_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("shipped help file") << QStringLiteral(PG_SHIPPED_HELP);
        // The folder is not created either, and its name holds a space and Japanese text. This row
        // still expects a window with the usual title and exit code 0.
        QTest::newRow("missing help file") << home_.filePath(QStringLiteral(u"ない フォルダ/pierglow.hlp"));
    }

    void opensAndEndsWhenClosed()
    {
        QFETCH(QString, file);
        QProcess viewer;
        viewer.setProcessEnvironment(env_);
        viewer.start(QStringLiteral(PG_HELP_VIEWER), {"--context", "1", "--", file});
        QVERIFY(viewer.waitForStarted());

        const QByteArray window = WaitForWindow(QString::number(viewer.processId()));
        QVERIFY2(!window.isEmpty(), "no viewer window");
        QCOMPARE(QString::fromUtf8(Run("xdotool", {"getwindowname", window}).trimmed()), kTitle);
        QCOMPARE(viewer.state(), QProcess::Running);

        // The key press goes to whichever window has the focus, so --sync holds until the
        // activation has taken effect.
        Run("xdotool", {"windowactivate", "--sync", window});
        Run("xdotool", {"key", "--clearmodifiers", "alt+F4"});
        QVERIFY2(viewer.waitForFinished(10000), "the viewer did not end when closed");
        // Separates ending by itself from dying on a signal; the exit code means something only in
        // the first case.
        QCOMPARE(viewer.exitStatus(), QProcess::NormalExit);
        QCOMPARE(viewer.exitCode(), 0);
    }

    void theHelpCallLeavesTheViewerRunningOnItsOwn()
    {
        // StartHelpViewer takes no environment, so the display and the options have to be in this
        // process's own for the viewer to inherit them.
        qputenv("DISPLAY", env_.value(QStringLiteral("DISPLAY")).toLocal8Bit());
        qputenv("QT_QPA_PLATFORM", "xcb");
        qputenv("LSAN_OPTIONS", env_.value(QStringLiteral("LSAN_OPTIONS")).toLocal8Bit());
        QVERIFY(pg::StartHelpViewer(QByteArray(PG_HELP_VIEWER), QByteArray(PG_SHIPPED_HELP),
                                    pg::HELP_CONTEXT, 1) != 0);
        // The call gives no pid to search for, so the title alone must do. The display is private,
        // and the earlier test waited for its viewers to end.
        const QByteArray window = WaitForWindow({});
        QVERIFY2(!window.isEmpty(), "no viewer window");
        // Detached: not our child, so it does not go when we go.
        const QByteArray pid = Run("xdotool", {"getwindowpid", window}).trimmed();
        QVERIFY(!pid.isEmpty());
        QFile stat(QStringLiteral("/proc/%1/stat").arg(QString::fromLatin1(pid)));
        QVERIFY(stat.open(QIODevice::ReadOnly));
        // The program name stands in parentheses and may itself hold spaces or ")", so the fields
        // are counted from behind the last ")". From "42 (a b) S 1 ..." this leaves "S", "1", ...,
        // and index 1 is the parent's pid.
        const QList<QByteArray> fields = stat.readAll().split(')').last().trimmed().split(' ');
        QVERIFY(fields.size() > 1);
        QVERIFY(fields[1].toLongLong() != getpid());

        Run("xdotool", {"windowactivate", "--sync", window});
        Run("xdotool", {"key", "--clearmodifiers", "alt+F4"});
        // There is no QProcess to wait on for a detached viewer; its /proc entry vanishing is the
        // sign that it ended.
        QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(stat.fileName()), 10000);
    }

private:
    // Blocks until the tool ends and returns its standard output. The exit code is not looked at,
    // so a tool that fails without printing looks the same as one that found nothing, and callers
    // test for empty output.
    QByteArray Run(const char* program, const QList<QByteArray>& args)
    {
        QStringList list;
        for (const QByteArray& a : args)
            list << QString::fromUtf8(a);
        QProcess p;
        p.setProcessEnvironment(env_);
        p.start(QString::fromLatin1(program), list);
        if (!p.waitForFinished(15000)) {
            p.kill();
            p.waitForFinished();
        }
        return p.readAllStandardOutput();
    }

    // The viewer's visible window, of the given process if one is named.
    QByteArray WaitForWindow(const QString& pid)
    {
        QList<QByteArray> args{"search", "--onlyvisible"};
        if (!pid.isEmpty())
            args << "--pid" << pid.toLatin1();
        // xdotool reads the name as a regular expression; the anchors keep out windows whose title
        // merely contains this text.
        args << "--name" << QByteArray("^") + kTitle.toUtf8() + "$";
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 20000) {
            // Splitting an empty array yields one empty element, so first() is valid even when
            // nothing was found. With several matches the first line wins.
            const QList<QByteArray> found = Run("xdotool", args).trimmed().split('\n');
            if (!found.first().isEmpty())
                return found.first();
            QTest::qWait(100);
        }
        return {};
    }

    // Declared before the processes, so it is destroyed after them and openbox's configuration
    // directory outlasts openbox.
    QTemporaryDir home_;
    QProcess xvfb_;
    QProcess openbox_;
    QProcessEnvironment env_;
};

// The test itself needs only an event loop. A GUI application object would want a display before
// initTestCase has started one.
QTEST_GUILESS_MAIN(HelpViewerProcess)
#include "test_help_viewer_process.moc"
