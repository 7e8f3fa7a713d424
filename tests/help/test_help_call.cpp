// The help call: the path it builds and how it hands it to the viewer.
#include "platform/Help.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace {

// Checks how the help file's path is formed and what reaches the viewer's command line. The launch
// tests start a small probe in place of the viewer; it writes its arguments to a file that
// ProbeArguments waits for and splits. The fixture names that file through an environment
// variable, which the child inherits and which is removed after each test.
TEST(HelpFileFor, FolderFollowedDirectlyByExtension)
{
    struct Case {
        QByteArray dir, file;
    };
    // Paths are plain bytes here: those that are not UTF-8 must come through unchanged, and "/"
    // simply gives "/.hlp".
    const Case cases[] = {
        {"/x/build/pierglow", "/x/build/pierglow.hlp"},
        {"/usr/lib/pierglow/pierglow", "/usr/lib/pierglow/pierglow.hlp"},
        {"/home/a/My Games/Gallery", "/home/a/My Games/Gallery.hlp"},
        {"/home/太郎/ゲーム フォルダ/pierglow", "/home/太郎/ゲーム フォルダ/pierglow.hlp"},
        {"/home/a/\xff\xfe Latin-1 \xe9/pierglow", "/home/a/\xff\xfe Latin-1 \xe9/pierglow.hlp"},
        {"/", "/.hlp"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pg::HelpFileFor(c.dir), c.file) << c.dir.toStdString();
}

class HelpCall : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        out_ = dir_.filePath(QStringLiteral("args"));
        qputenv("PG_PROBE_OUT", QFile::encodeName(out_));
    }
    void TearDown() override { qunsetenv("PG_PROBE_OUT"); }

    // The arguments the probe got, once it has written them.
    QList<QByteArray> ProbeArguments()
    {
        QElapsedTimer waited;
        waited.start();
        // The probe renames its finished file into place, so once the name exists the content is
        // complete. After 20 seconds the wait gives up and the list comes back empty.
        while (!QFile::exists(out_) && waited.elapsed() < 20000)
            QThread::msleep(10);
        QFile f(out_);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QList<QByteArray> args = f.readAll().split('\0');
        // Each argument ends with a zero byte, so "a\0b\0" splits into "a", "b" and an empty
        // piece. Only that last piece goes; an empty argument before it would stay.
        if (!args.isEmpty() && args.last().isEmpty())
            args.removeLast();
        return args;
    }

    QTemporaryDir dir_;
    QString out_;
};

TEST_F(HelpCall, PathArrivesAsOneArgumentWithoutShell)
{
    const QByteArray paths[] = {
        "/games/My Games/pierglow.hlp",
        "/home/太郎/ゲーム/pierglow.hlp",
        "/home/\xff\xfe/not UTF-8/pierglow.hlp",
        "/tmp/a;b|c&d $(touch pwned) `id` 'q' \"dq\" *.hlp > x",
        "-not-an-option.hlp",
    };
    for (const QByteArray& path : paths) {
        // Otherwise ProbeArguments would find the file of the previous path and return at once.
        QFile::remove(out_);
        ASSERT_NE(pg::StartHelpViewer(QByteArray(PG_ARGV_PROBE), path, pg::HELP_CONTEXT, 1), 0);
        const QList<QByteArray> args = ProbeArguments();
        ASSERT_EQ(args.size(), 4) << path.toStdString();
        EXPECT_EQ(args[0], "--context");
        EXPECT_EQ(args[1], "1");
        // Ends the options, so a path that begins with a dash is still taken as a path.
        EXPECT_EQ(args[2], "--");
        EXPECT_EQ(args[3], path);
    }
    // A shell would have run the touch inside the fourth path and left this file in the current
    // folder.
    EXPECT_FALSE(QFile::exists(QDir::current().filePath(QStringLiteral("pwned"))));
}

TEST_F(HelpCall, ContextNumberIsHandedOn)
{
    ASSERT_NE(pg::StartHelpViewer(QByteArray(PG_ARGV_PROBE), "/h.hlp", pg::HELP_CONTEXT, 42), 0);
    const QList<QByteArray> args = ProbeArguments();
    ASSERT_EQ(args.size(), 4);
    EXPECT_EQ(args[1], "42");
}

TEST_F(HelpCall, ReportsWhenNothingStarts)
{
    // An unknown command starts nothing.
    EXPECT_EQ(pg::StartHelpViewer(QByteArray(PG_ARGV_PROBE), "/h.hlp", 2, 1), 0);
    // No viewer there: a missing program, or a file that cannot run.
    EXPECT_EQ(pg::StartHelpViewer(QFile::encodeName(dir_.filePath(QStringLiteral("none"))), "/h.hlp", pg::HELP_CONTEXT, 1), 0);
    // Created without the execute permission, so it exists but cannot be run.
    QFile plain(dir_.filePath(QStringLiteral("plain")));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    EXPECT_EQ(pg::StartHelpViewer(QFile::encodeName(plain.fileName()), "/h.hlp", pg::HELP_CONTEXT, 1), 0);
    // The tests' own folder holds no viewer, so the call itself fails.
    EXPECT_EQ(pg::HelpViewerPath(), QFile::encodeName(QCoreApplication::applicationDirPath()) + "/pierglow-help");
    EXPECT_EQ(pg::WinHelpA(0, "/h.hlp", pg::HELP_CONTEXT, 1), 0);
    // A probe started by mistake would write its file a little later, so the check gives it time.
    QThread::msleep(200);
    EXPECT_FALSE(QFile::exists(out_));
}

} // namespace

int main(int argc, char** argv)
{
    // Must exist before the tests run, since applicationDirPath depends on it.
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
