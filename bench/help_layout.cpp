// How long the help viewer's window takes to show a help file, and its peak
// memory, for the largest files it accepts of each costly shape, made at
// run time; the shipped help file is the reference row. Figures only.
//
//   pg_bench_help [--timeout S] [--runs N]
//
// Each file is shown by a fresh process of this program (--shape NAME
// FILE): it builds the viewer's window in process, shows it and waits for
// it to be exposed ("shown"), then makes the text layout finish the whole
// page, as scrolling to its end would ("laid out"). Those times run from
// before the file is read; "run" is the whole process, from the fork to its
// end, start-up and tear-down included. The peak is the child's maximum resident set (wait4),
// or the last VmHWM seen when it had to be killed at the timeout. With no
// DISPLAY the window is drawn offscreen. Each figure is the worst of the runs.

#include "helpviewer/HelpWindow.h"
#include "platform/Fonts.h"
#include "tests/help/help_shapes.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace pg::help;
namespace sh = pg::help::shapes;

namespace {

struct Shape {
    const char* name;
    std::function<QByteArray()> make;
};

std::vector<Shape> Shapes()
{
    const qsizetype full = kMaxFileBytes;
    std::vector<Shape> list{
        {"shipped help (reference)", [] {
             QFile f(QStringLiteral(PG_SHIPPED_HELP));
             return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
         }},
        {"list items, whole file", [=] { return sh::FillBody(full, "- ", "x"); }},
        {"line breaks, whole file", [=] { return sh::FillBody(full, "", "x"); }},
        {"paragraphs, whole file", [=] { return sh::FillBody(full, "", "x", "\n"); }},
        {"one line of words, whole file", [=] { return sh::OneLine(full, sh::Text::Word); }},
        {"one line, no break, whole file", [=] { return sh::OneLine(full, sh::Text::NoBreak); }},
        {"one cluster of marks, whole file", [=] { return sh::OneLine(full, sh::Text::Combining); }},
        {"one line of mixed scripts, whole file", [=] { return sh::OneLine(full, sh::Text::Scripts); }},
        {"one line of many blocks, whole file", [=] { return sh::OneLine(full, sh::Text::Blocks); }},
        {"topics, whole file", [=] { return sh::FillTopics(full); }},
        // The largest topics that are shown.
        {"list items of words, at the bounds", [] { return sh::AtBounds("- ", sh::Text::Word, kMaxTopicLines); }},
        {"list items of scripts, at the bounds", [] { return sh::AtBounds("- ", sh::Text::Scripts, kMaxTopicLines); }},
        {"line breaks of scripts, at the bounds", [] { return sh::AtBounds("", sh::Text::Scripts, kMaxTopicLines); }},
        {"paragraphs of scripts, at the bounds", [] { return sh::AtBounds("", sh::Text::Scripts, kMaxTopicLines / 2, true); }},
        {"long lines, no break, at the bounds", [] { return sh::AtBounds("", sh::Text::NoBreak, 33); }},
        {"long lines of marks, at the bounds", [] { return sh::AtBounds("", sh::Text::Combining, 33); }},
        {"long lines of scripts, at the bounds", [] { return sh::AtBounds("", sh::Text::Scripts, 33); }},
        {"long lines of many blocks, at the bounds", [] { return sh::AtBounds("", sh::Text::Blocks, 33); }},
        {"one line of scripts, at the bounds", [] { return sh::AtBounds("", sh::Text::Scripts, 1); }},
    };
    return list;
}

// The child: show one file, print "shown laid-out" in ms.
int ShowOne(int argc, char** argv, const QByteArray& file)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    pg::InstallFontSubstitutions();
    QElapsedTimer t;
    t.start();
    HelpWindow window(file, kContents);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window, 600000))
        return 3;
    const double shown = t.nsecsElapsed() / 1e6;
    window.findChild<QTextBrowser*>()->document()->documentLayout()->documentSize();
    const double laidOut = t.nsecsElapsed() / 1e6;
    std::printf("%.1f %.1f %u\n", shown, laidOut, window.CurrentTopic());
    return 0;
}

struct Result {
    bool done = false;
    double shown = 0, laidOut = 0, whole = 0; // whole: from the fork to the end of the process
    long peakKb = 0;
    unsigned topic = 0;
};

long VmHwmKb(pid_t pid)
{
    QFile f(QStringLiteral("/proc/%1/status").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return 0;
}

Result Run(const char* self, const QString& file, double timeoutS)
{
    Result r;
    int out[2];
    if (pipe(out) != 0)
        return r;
    const QByteArray path = QFile::encodeName(file);
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], 1);
        close(out[0]);
        close(out[1]);
        // Qt's warnings about fonts would only bury the figures.
        const int null = open("/dev/null", O_WRONLY);
        if (null >= 0)
            dup2(null, 2);
        execl(self, self, "--shape", path.constData(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    QElapsedTimer waited;
    waited.start();
    int status = 0;
    rusage usage{};
    for (;;) {
        const pid_t w = wait4(pid, &status, WNOHANG, &usage);
        if (w == pid) {
            r.whole = waited.nsecsElapsed() / 1e6;
            r.peakKb = usage.ru_maxrss;
            break;
        }
        r.peakKb = std::max(r.peakKb, VmHwmKb(pid));
        if (waited.elapsed() > timeoutS * 1000) {
            kill(pid, SIGKILL);
            wait4(pid, &status, 0, &usage);
            close(out[0]);
            return r;
        }
        usleep(20000);
    }
    char buf[128] = {};
    const ssize_t n = read(out[0], buf, sizeof buf - 1);
    close(out[0]);
    if (n > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0)
        r.done = std::sscanf(buf, "%lf %lf %u", &r.shown, &r.laidOut, &r.topic) == 3;
    return r;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--shape") == 0)
        return ShowOne(argc, argv, QByteArray(argv[2]));

    double timeoutS = 60;
    int runs = 3;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--timeout") == 0)
            timeoutS = std::atof(argv[++i]);
        else if (std::strcmp(argv[i], "--runs") == 0)
            runs = std::max(1, std::atoi(argv[++i]));
    }
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    std::printf("help viewer: show the contents topic of each file (%s); worst of %d runs; "
                "a run is killed after %.0f s\n",
                qEnvironmentVariableIsEmpty("DISPLAY") ? "offscreen" : "on DISPLAY", runs, timeoutS);
    std::printf("bounds: %lld characters a line, %lld lines and %lld characters a topic, %lld bytes a file\n",
                static_cast<long long>(kMaxLineChars), static_cast<long long>(kMaxTopicLines),
                static_cast<long long>(kMaxTopicChars), static_cast<long long>(kMaxFileBytes));
    std::printf("%-40s %9s %8s %9s %11s %9s %8s  %s\n", "file", "bytes", "lines", "shown ms", "laid out ms",
                "run ms", "peak MB", "page");
    int index = 0;
    for (const Shape& shape : Shapes()) {
        const QByteArray bytes = shape.make();
        const QString file = dir.filePath(QStringLiteral("f%1.hlp").arg(index++));
        QFile f(file);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            return 1;
        f.close();
        Result worst;
        worst.done = true;
        for (int i = 0; i < runs && worst.done; ++i) {
            const Result r = Run(argv[0], file, timeoutS);
            worst.done = r.done;
            worst.shown = std::max(worst.shown, r.shown);
            worst.laidOut = std::max(worst.laidOut, r.laidOut);
            worst.whole = std::max(worst.whole, r.whole);
            worst.peakKb = std::max(worst.peakKb, r.peakKb);
            worst.topic = r.topic;
        }
        const QByteArray shown = worst.done ? QByteArray::number(worst.shown, 'f', 1)
                                            : "> " + QByteArray::number(timeoutS * 1000, 'f', 0);
        const QByteArray laid = worst.done ? QByteArray::number(worst.laidOut, 'f', 1) : QByteArray("-");
        const QByteArray whole = worst.done ? QByteArray::number(worst.whole, 'f', 0) : QByteArray("-");
        std::printf("%-40s %9lld %8lld %9s %11s %9s %8.1f  %s\n", shape.name, static_cast<long long>(bytes.size()),
                    static_cast<long long>(bytes.count('\n')), shown.constData(), laid.constData(), whole.constData(),
                    worst.peakKb / 1024.0,
                    !worst.done ? "none (killed)" : worst.topic ? "topic" : "refusal");
        std::fflush(stdout);
    }
    return 0;
}
