// The one-copy rule with real processes of the game: only a live copy makes
// a start end; whatever else stands at the lock's place, the game starts.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <memory>

namespace {

// Starts the real game executable as a child process with something placed at the lock's path
// first, then checks whether that start goes on or ends. Prepare sets the scene, Start launches
// the game, Holder asks the kernel which process has the lock, and OwnLines counts the game's
// messages. startWith runs this once for each row of its table, and the last test races two copies
// against each other. The runtime folder is new for every row, while the outside folder and the
// answer about mounting last for the whole run.
enum class Outcome { Starts, EndsSilently, StartsWithLine };

// What a test finds at the lock's place, or in its folder, before the start.
enum class Setup {
    Nothing,
    EmptyFile,
    GarbageFile,
    KilledCopysFile,
    LiveCopy,
    Folder,
    SymlinkToFile,
    DanglingSymlink,
    Fifo,
    ReadOnlyFolder,
    FullFolder,
};

constexpr int kStartMs = 20000; // a sanitizer build on a busy machine starts slowly

} // namespace

// Table columns and QFETCH pass values through Qt's metatype system, so both enums are declared to
// it.
Q_DECLARE_METATYPE(Outcome)
Q_DECLARE_METATYPE(Setup)

class SingleInstanceTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> runtime;
    QTemporaryDir outside; // a place beside the runtime folder
    // Set once by initTestCase; rows that need a mounted folder are skipped while it is false.
    bool canMount = false;

    // Follows the current runtime folder, so the path changes with each init.
    QString lockPath() const { return QDir(runtime->path()).filePath(QStringLiteral("pierglow.lock")); }

    // The game with this runtime folder. A folder that must be read-only or
    // full is a small file system mounted over it, seen by the game alone.
    QProcess* Start(const QString& mountOptions = {})
    {
        // Owned by the test object, so when a failed check leaves a test early, the child is ended
        // by QProcess's destructor at the latest.
        auto* p = new QProcess(this);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime->path());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("dummy"));
        p->setProcessEnvironment(env);
        // stderr must stay apart from stdout, because OwnLines reads it alone.
        p->setProcessChannelMode(QProcess::SeparateChannels);
        p->setStandardOutputFile(QProcess::nullDevice());
        if (mountOptions.isEmpty()) {
            p->start(QStringLiteral(PIERGLOW_EXE), {});
        } else {
            // unshare runs sh in its own place, and exec puts the game in place of sh, so the
            // process id and Kill reach the game itself and not a wrapper. The last argument
            // becomes $0 of the script, which keeps the executable's path out of the shell text.
            p->start(QStringLiteral("unshare"),
                     MountArgs() + QStringList{QStringLiteral("sh"), QStringLiteral("-c"),
                                   QStringLiteral("mount -t tmpfs -o %1,mode=700 none \"$XDG_RUNTIME_DIR\" "
                                                  "&& exec \"$0\"").arg(mountOptions),
                                   QStringLiteral(PIERGLOW_EXE)});
        }
        // Returned without waiting for the start; callers poll for the lock, a message or the end.
        return p;
    }
    // Shared by Start and the probe in initTestCase, so canMount answers for the same kind of
    // namespace the rows use. Private propagation keeps the mount from showing in the test's own
    // view of the folder.
    static QStringList MountArgs()
    {
        // Without root, a user namespace gives the right to mount.
        QStringList args{QStringLiteral("--mount"), QStringLiteral("--propagation"), QStringLiteral("private")};
        if (::geteuid() != 0)
            args.prepend(QStringLiteral("--map-root-user"));
        return args;
    }

    // The process that holds the kernel's lock on the lock file, or 0.
    qint64 Holder() const
    {
        // For device 8:1 and inode 1234 the key becomes "08:01:1234". lstat takes the entry
        // itself, so a symlink at the path is not mistaken for a locked target.
        struct stat st {};
        if (::lstat(QFile::encodeName(lockPath()).constData(), &st) != 0)
            return 0;
        // /proc/locks: "1: FLOCK  ADVISORY  WRITE PID MAJ:MIN:INODE 0 EOF", numbers of the device in hex.
        const QByteArray file = QByteArray::number(major(st.st_dev), 16).rightJustified(2, '0') + ':'
                                + QByteArray::number(minor(st.st_dev), 16).rightJustified(2, '0') + ':'
                                + QByteArray::number(qulonglong(st.st_ino));
        QFile locks(QStringLiteral("/proc/locks"));
        if (!locks.open(QIODevice::ReadOnly))
            return 0;
        // Files in /proc report a size of 0, so the list is read whole instead of looping until
        // atEnd.
        for (const QByteArray& line : locks.readAll().split('\n')) {
            const QList<QByteArray> f = line.simplified().split(' ');
            // A process still waiting for a lock has "->" as its second field, so it is not taken
            // for the holder. The size check also drops the empty piece after the last newline.
            if (f.size() >= 6 && f[1] == "FLOCK" && f[5] == file)
                return f[4].toLongLong();
        }
        return 0;
    }
    static void Kill(QProcess* p)
    {
        // SIGKILL leaves the game no chance to tidy up, which is what the killed copy's row
        // depends on.
        p->kill();
        p->waitForFinished(10000);
    }
    // The game's own lines on stderr (the toolkit's are not counted).
    static int OwnLines(QByteArray& err, QProcess* p)
    {
        // Reading drains the pipe, so err gathers the output across calls and the result is the
        // total so far. Use one buffer per process.
        err += p->readAllStandardError();
        return int(err.count("pierglow: "));
    }
    // False while QProcess is still starting, as is Ended, so neither is the negation of the
    // other.
    static bool Running(QProcess* p) { return p->state() == QProcess::Running; }
    static bool Ended(QProcess* p) { return p->state() == QProcess::NotRunning; }

    void Prepare(Setup setup)
    {
        const QString path = lockPath();
        // QVERIFY in here returns only from the lambda; startWith notices the failure afterwards.
        auto write = [&](const QByteArray& bytes) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        };
        switch (setup) {
        // These need nothing on disk: startWith starts the live copy itself because it needs the
        // process later, and the two special folders come from the mount options.
        case Setup::Nothing:
        case Setup::LiveCopy:
        case Setup::ReadOnlyFolder:
        case Setup::FullFolder:
            break;
        case Setup::EmptyFile:
            write({});
            break;
        case Setup::GarbageFile:
            // The length is given because the second byte is zero and would otherwise end the text
            // there.
            write(QByteArray("\xff\x00garbage\nnot a pid\n\x01", 21));
            break;
        case Setup::KilledCopysFile: {
            QProcess* old = Start();
            // Killing before the lock is held could leave no file, and the row would then test the
            // same as an empty folder.
            QTRY_COMPARE_WITH_TIMEOUT(Holder(), old->processId(), kStartMs);
            Kill(old);
            QVERIFY(QFile::exists(path));
            break;
        }
        case Setup::Folder:
            QVERIFY(QDir().mkdir(path));
            // The temporary QFile creates the entry and closes it at once. startWith looks for it
            // afterwards to see that the folder was not emptied.
            QVERIFY(QFile(QDir(path).filePath(QStringLiteral("inside"))).open(QIODevice::WriteOnly));
            break;
        case Setup::SymlinkToFile:
            QVERIFY(QFile::link(outsideFile(), path));
            break;
        case Setup::DanglingSymlink:
            // The target does not exist; startWith checks that no start created it by following
            // the link.
            QVERIFY(QFile::link(QDir(outside.path()).filePath(QStringLiteral("made-through-link")), path));
            break;
        case Setup::Fifo:
            // Opening a fifo in the ordinary way waits for the other end, so a start that did so
            // would hang.
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
            break;
        }
    }
    QString outsideFile() const { return QDir(outside.path()).filePath(QStringLiteral("precious")); }

private slots:
    void initTestCase()
    {
        QVERIFY(outside.isValid());
        QProcess probe;
        // Tries a real mount, since unshare can be installed and still be refused by the system.
        // It covers the outside folder only inside the probe's namespace and vanishes with it.
        probe.start(QStringLiteral("unshare"),
                    MountArgs() + QStringList{QStringLiteral("sh"), QStringLiteral("-c"),
                                  QStringLiteral("mount -t tmpfs -o ro none \"$0\""), outside.path()});
        // A missing unshare makes waitForFinished return false, so it counts as unable to mount
        // and not as a failure.
        canMount = probe.waitForFinished(10000) && probe.exitStatus() == QProcess::NormalExit
                   && probe.exitCode() == 0;
    }

    void init()
    {
        runtime = std::make_unique<QTemporaryDir>();
        QVERIFY(runtime->isValid());
        QFile::setPermissions(runtime->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // Rewritten before each row and closed when init returns, so these writes come before
        // startWith begins to watch the file.
        QFile precious(outsideFile());
        QVERIFY(precious.open(QIODevice::WriteOnly | QIODevice::Truncate));
        precious.write("not the game's\n");
    }

    void startWith_data()
    {
        // The values of each row below must follow this order of columns.
        QTest::addColumn<Setup>("setup");
        QTest::addColumn<QString>("mount");
        QTest::addColumn<Outcome>("outcome");
        QTest::newRow("nothing there") << Setup::Nothing << QString() << Outcome::Starts;
        QTest::newRow("empty file") << Setup::EmptyFile << QString() << Outcome::Starts;
        QTest::newRow("garbage file") << Setup::GarbageFile << QString() << Outcome::Starts;
        QTest::newRow("file of a killed copy") << Setup::KilledCopysFile << QString() << Outcome::Starts;
        QTest::newRow("live copy") << Setup::LiveCopy << QString() << Outcome::EndsSilently;
        QTest::newRow("folder") << Setup::Folder << QString() << Outcome::StartsWithLine;
        QTest::newRow("symlink to a file") << Setup::SymlinkToFile << QString() << Outcome::StartsWithLine;
        QTest::newRow("dangling symlink") << Setup::DanglingSymlink << QString() << Outcome::StartsWithLine;
        QTest::newRow("fifo") << Setup::Fifo << QString() << Outcome::StartsWithLine;
        QTest::newRow("read-only folder") << Setup::ReadOnlyFolder << QStringLiteral("ro")
                                          << Outcome::StartsWithLine;
        // One inode: the folder itself, none left for the lock.
        QTest::newRow("full folder") << Setup::FullFolder << QStringLiteral("size=64k,nr_inodes=1")
                                     << Outcome::StartsWithLine;
    }

    void startWith()
    {
        QFETCH(Setup, setup);
        QFETCH(QString, mount);
        QFETCH(Outcome, outcome);
        if (!mount.isEmpty() && !canMount)
            QSKIP("no private mount here (unshare refused)");
        // A failed check inside Prepare returns only from Prepare, so the test has to ask for the
        // result itself.
        Prepare(setup);
        if (QTest::currentTestFailed())
            return;

        QProcess* first = nullptr;
        if (setup == Setup::LiveCopy) {
            first = Start();
            // Without this wait the second start could take the lock first and the roles would be
            // swapped.
            QTRY_COMPARE_WITH_TIMEOUT(Holder(), first->processId(), kStartMs);
        }
        const QFileInfo before(lockPath());
        const QDateTime preciousTime = QFileInfo(outsideFile()).lastModified();
        // Any open, read or change of the file outside would show here.
        const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        // The watch begins only after Prepare and any first copy are done. The test's own later
        // checks only stat the files, which raises no event.
        QVERIFY(watch >= 0);
        QVERIFY(::inotify_add_watch(watch, QFile::encodeName(outsideFile()).constData(), IN_ALL_EVENTS) >= 0);
        QVERIFY(::inotify_add_watch(watch, QFile::encodeName(outside.path()).constData(), IN_CREATE) >= 0);

        QProcess* game = Start(mount);
        QByteArray err;
        switch (outcome) {
        case Outcome::EndsSilently:
            QVERIFY(game->waitForFinished(kStartMs));
            QCOMPARE(game->exitStatus(), QProcess::NormalExit);
            QCOMPARE(game->exitCode(), 0);
            QCOMPARE(OwnLines(err, game), 0);
            QVERIFY(Running(first));
            // The second start must neither take over the lock nor break it for the first.
            QCOMPARE(Holder(), first->processId());
            Kill(first);
            break;
        case Outcome::Starts:
            QTRY_COMPARE_WITH_TIMEOUT(Holder(), game->processId(), kStartMs);
            break;
        case Outcome::StartsWithLine:
            // Also stops when the game ends, so an early exit fails at the Running check below
            // instead of using up the whole timeout.
            QTRY_VERIFY_WITH_TIMEOUT(OwnLines(err, game) > 0 || Ended(game), kStartMs);
            break;
        }
        if (outcome != Outcome::EndsSilently) {
            // Still there a moment later: it was not a crash, nor a refusal.
            QTest::qWait(300);
            QVERIFY2(Running(game), err.constData());
            // Counted again after the pause, so a message that is repeated fails as well as one
            // that is missing.
            QCOMPARE(OwnLines(err, game), outcome == Outcome::StartsWithLine ? 1 : 0);
            Kill(game);
        }

        // What stood at the path is as it was, and nothing outside was touched.
        const QFileInfo after(lockPath());
        if (outcome == Outcome::StartsWithLine) {
            QCOMPARE(after.isSymLink(), before.isSymLink());
            QCOMPARE(after.isDir(), before.isDir());
            QCOMPARE(after.isFile(), before.isFile());
            if (setup == Setup::Folder)
                QVERIFY(QFile::exists(QDir(lockPath()).filePath(QStringLiteral("inside"))));
        }
        char events[4096];
        // The descriptor does not block: with no event queued, read gives -1, while any event
        // gives a positive size.
        QCOMPARE(::read(watch, events, sizeof events), ssize_t(-1));
        ::close(watch);
        QCOMPARE(QFileInfo(outsideFile()).lastModified(), preciousTime);
        QVERIFY(!QFile::exists(QDir(outside.path()).filePath(QStringLiteral("made-through-link"))));
    }

    // Started together, again and again: one plays, the other ends quietly.
    void twoStartedTogetherLeaveOne()
    {
        // Whether the starts overlap depends on timing, hence many rounds. init runs once for all
        // of them, so later rounds begin in the folder the killed winner left.
        for (int round = 0; round < 20; ++round) {
            QProcess* a = Start();
            QProcess* b = Start();
            QTRY_VERIFY_WITH_TIMEOUT(Ended(a) || Ended(b), kStartMs);
            // If both have ended, a counts as the loser and the checks on b must catch it.
            QProcess* loser = Ended(a) ? a : b;
            QProcess* winner = loser == a ? b : a;
            QCOMPARE(loser->exitStatus(), QProcess::NormalExit);
            QCOMPARE(loser->exitCode(), 0);
            QByteArray err;
            QCOMPARE(OwnLines(err, loser), 0);
            QTRY_COMPARE_WITH_TIMEOUT(Holder(), winner->processId(), kStartMs);
            // The lock check alone is not enough: an ended process has id 0, and Holder also gives
            // 0 when nobody has the lock.
            QVERIFY(Running(winner));
            Kill(winner);
            delete a;
            delete b;
        }
    }
};

// QProcess needs an application object, but the test itself needs no display, so the main without
// a GUI is enough.
QTEST_GUILESS_MAIN(SingleInstanceTest)
#include "test_single_instance.moc"
