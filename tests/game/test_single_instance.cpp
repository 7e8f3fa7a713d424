// The one-copy rule with real processes of the game.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

// Runs several copies of the game against one private runtime folder and tells who holds the lock
// by comparing the pid in the lock file with the pids of the processes it started. Starting is
// asynchronous, so the tests poll until a holder shows up or a copy has ended. On success each
// test kills its survivor, which leaves a lock file behind but no live holder for the next test.
class SingleInstanceTest : public QObject {
    Q_OBJECT

    QTemporaryDir runtime;
    QString lockPath() const { return QDir(runtime.path()).filePath(QStringLiteral("pierglow.lock")); }

    QProcess* Start()
    {
        auto* p = new QProcess(this);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Shared by the copies, so they compete for one lock, apart from a game already running on
        // this desktop.
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("dummy"));
        p->setProcessEnvironment(env);
        p->setProcessChannelMode(QProcess::ForwardedChannels);
        p->start(QStringLiteral(PIERGLOW_EXE), {});
        return p;
    }
    // The pid written into the lock, once the lock is held.
    qint64 Holder() const
    {
        QFile f(lockPath());
        if (!f.open(QIODevice::ReadOnly))
            return 0;
        // An empty or half-made file converts to 0, just like a missing one, so the polling macros
        // simply ask again.
        return f.readLine().trimmed().toLongLong();
    }
    static void Kill(QProcess* p)
    {
        p->kill();
        p->waitForFinished(5000);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(runtime.isValid());
        // The XDG rules want a runtime folder that only its owner can enter (mode 0700).
        QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    void secondCopyEndsSilentlyWhileTheFirstRuns()
    {
        QProcess* first = Start();
        QTRY_COMPARE_WITH_TIMEOUT(Holder(), first->processId(), 10000);
        QProcess* second = Start();
        QVERIFY(second->waitForFinished(10000));
        QCOMPARE(second->exitStatus(), QProcess::NormalExit);
        QCOMPARE(second->exitCode(), 0);
        QCOMPARE(first->state(), QProcess::Running);
        // The refused copy must not have written its own pid over the holder's.
        QCOMPARE(Holder(), first->processId());

        // Killed: its lock is left behind, and the next copy starts anyway.
        Kill(first);
        // On Unix kill() sends SIGKILL, so the game could not clean up. The file still being there
        // proves that the third copy meets a stale lock.
        QVERIFY(QFile::exists(lockPath()));
        QProcess* third = Start();
        QTRY_COMPARE_WITH_TIMEOUT(Holder(), third->processId(), 10000);
        QCOMPARE(third->state(), QProcess::Running);
        Kill(third);
    }

    void twoStartedTogetherLeaveOne()
    {
        // The test before leaves the lock of a killed copy. Without it both start from nothing and
        // race to create the file.
        QFile::remove(lockPath());
        QProcess* a = Start();
        QProcess* b = Start();
        QTRY_VERIFY_WITH_TIMEOUT(a->state() == QProcess::NotRunning || b->state() == QProcess::NotRunning, 10000);
        // Had both ended, a would count as the loser and the checks on b would fail below.
        QProcess* loser = a->state() == QProcess::NotRunning ? a : b;
        QProcess* winner = loser == a ? b : a;
        QCOMPARE(loser->exitCode(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(Holder(), winner->processId(), 10000);
        // Still there a moment later: it was not a crash.
        QTest::qWait(300);
        QCOMPARE(winner->state(), QProcess::Running);
        Kill(winner);
    }
};

QTEST_GUILESS_MAIN(SingleInstanceTest)
#include "test_single_instance.moc"
