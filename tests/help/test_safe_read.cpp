// Reading a file by an untrusted name: what each kind of thing under the
// name gives, and a name swapped between a pipe and a file while it is read.
#include "helpviewer/HelpFile.h"
#include "platform/SafeRead.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <future>
#include <thread>

#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using pg::ReadRegularFile;
using pg::ReadResult;

class SafeRead : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
    QByteArray Path(const char* name) const { return QFile::encodeName(dir_.path()) + '/' + name; }
    QByteArray Write(const char* name, const QByteArray& bytes) const
    {
        // By bytes: a name need not decode.
        const QByteArray path = Path(name);
        const int fd = open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        EXPECT_GE(fd, 0) << name;
        EXPECT_EQ(write(fd, bytes.constData(), size_t(bytes.size())), ssize_t(bytes.size()));
        close(fd);
        return path;
    }
    QTemporaryDir dir_;
};

TEST_F(SafeRead, WhatLiesUnderTheName)
{
    const QByteArray fifo = Path("fifo");
    ASSERT_EQ(mkfifo(fifo.constData(), 0600), 0);
    ASSERT_EQ(symlink(fifo.constData(), Path("to-fifo").constData()), 0);
    ASSERT_EQ(symlink(Path("none").constData(), Path("dangling").constData()), 0);
    ASSERT_EQ(mkdir(Path("dir").constData(), 0700), 0);
    const QByteArray file = Write("file", "12345");
    ASSERT_EQ(symlink(file.constData(), Path("to-file").constData()), 0);
    Write("empty", {});
    Write("large", QByteArray(11, 'x'));
    Write("\xff\xfe name", "ok");

    // A listening socket: open() refuses it at once.
    const int sock = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(sock, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    const QByteArray sockPath = Path("sock");
    ASSERT_LT(size_t(sockPath.size()), sizeof addr.sun_path);
    std::memcpy(addr.sun_path, sockPath.constData(), size_t(sockPath.size()));
    ASSERT_EQ(bind(sock, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ASSERT_EQ(listen(sock, 1), 0);

    struct Case {
        QByteArray path;
        ReadResult result;
        QByteArray bytes;
    };
    const Case cases[] = {
        {file, ReadResult::Ok, "12345"},
        {Path("to-file"), ReadResult::Ok, "12345"},
        {Path("empty"), ReadResult::Ok, ""},
        {Path("\xff\xfe name"), ReadResult::Ok, "ok"},
        {Path("none"), ReadResult::Missing, {}},
        {Path("dangling"), ReadResult::Missing, {}},
        {Path("file/below"), ReadResult::Missing, {}},
        {Path("dir"), ReadResult::NotRegular, {}},
        {fifo, ReadResult::NotRegular, {}},
        {Path("to-fifo"), ReadResult::NotRegular, {}},
        {"/dev/null", ReadResult::NotRegular, {}},
        {"/dev/zero", ReadResult::NotRegular, {}},
        {sockPath, ReadResult::Unreadable, {}},
        {Path("large"), ReadResult::TooLarge, {}},
    };
    for (const Case& c : cases) {
        std::vector<unsigned char> out{1, 2, 3};
        int error = -1;
        EXPECT_EQ(ReadRegularFile(c.path.constData(), 10, out, &error), c.result) << c.path.toStdString();
        EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(out.data()), qsizetype(out.size())), c.bytes)
            << c.path.toStdString();
    }
    close(sock);

    // The help loader says the same.
    using pg::help::Error;
    EXPECT_EQ(pg::help::Load(Path("to-fifo")).error, Error::NotAFile);
    EXPECT_EQ(pg::help::Load("/dev/zero").error, Error::NotAFile);
    EXPECT_EQ(pg::help::Load(Path("dangling")).error, Error::Missing);
    EXPECT_EQ(pg::help::Load(sockPath).error, Error::Unreadable);
}

TEST_F(SafeRead, TheBoundHoldsForWhatIsReadNotWhatTheSizeSays)
{
    // Files of /proc report a size of 0 and hold more.
    std::vector<unsigned char> out;
    ASSERT_EQ(ReadRegularFile("/proc/self/maps", 1 << 20, out), ReadResult::Ok);
    EXPECT_GT(out.size(), 10u);
    EXPECT_EQ(ReadRegularFile("/proc/self/maps", 10, out), ReadResult::TooLarge);
    EXPECT_TRUE(out.empty());
    // Right at the bound is fine.
    EXPECT_EQ(ReadRegularFile(Write("ten", QByteArray(10, 'x')).constData(), 10, out), ReadResult::Ok);
    EXPECT_EQ(out.size(), 10u);
}

// The name swaps with a pipe that has no writer (an atomic exchange of the
// two names, over and over) while the loader reads it: every load ends,
// with the file or with "not a file".
TEST_F(SafeRead, ANameSwappedWithAPipeNeverHangsTheLoader)
{
    const QByteArray name = Write("help.hlp", "PIERGLOW-HELP 1\n@topic 1 T\nx\n");
    const QByteArray fifo = Path("pipe");
    ASSERT_EQ(mkfifo(fifo.constData(), 0600), 0);

    // The swapper is a process of its own, forked before any thread exists.
    const pid_t swapper = fork();
    ASSERT_GE(swapper, 0);
    if (swapper == 0) {
        for (;;)
            renameat2(AT_FDCWD, name.constData(), AT_FDCWD, fifo.constData(), RENAME_EXCHANGE);
    }

    std::atomic<int> files{0}, pipes{0}, other{0};
    auto loads = std::async(std::launch::async, [&] {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        for (int i = 0; i < 20000 && std::chrono::steady_clock::now() < deadline; ++i) {
            if (i >= 2000 && files >= 100 && pipes >= 100)
                break;
            const pg::help::Loaded r = pg::help::Load(name);
            if (r.error == pg::help::Error::None)
                ++files;
            else if (r.error == pg::help::Error::NotAFile)
                ++pipes;
            else
                ++other;
        }
    });
    const bool ended = loads.wait_for(std::chrono::seconds(120)) == std::future_status::ready;
    kill(swapper, SIGKILL);
    waitpid(swapper, nullptr, 0);
    if (!ended) {
        // A load stuck in open() cannot be cancelled: fail rather than hang.
        std::fprintf(stderr, "a load hung on the swapped name\n");
        std::fflush(stderr);
        _exit(1);
    }
    EXPECT_EQ(other, 0);
    EXPECT_GT(files, 0);
    EXPECT_GT(pipes, 0);
    std::printf("loads: %d of the file, %d of the pipe\n", int(files), int(pipes));
}

} // namespace
