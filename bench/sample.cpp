// What a running process costs over a span, counted over all its threads,
// those that start or end within the span included: every 50 ms the
// context switches (voluntary and not: each is a wake-up or a preemption)
// and the CPU time of each thread are read from /proc. A thread that ends
// loses at most its last 50 ms; one that starts counts from its birth.
//
//   pg_bench_sample PID SECONDS
//     prints "cpu% wakeups/s max-threads" over that span
//
// It runs as its own process, so its own wake-ups are not in the figures.

#include <dirent.h>
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

namespace {

struct Task {
    long long switches = 0;
    long long cpuNs = 0;
};

double NowS()
{
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec + ts.tv_nsec / 1e9;
}

bool ReadTask(const std::string& dir, Task& t)
{
    FILE* f = std::fopen((dir + "/status").c_str(), "r");
    if (!f)
        return false;
    char line[256];
    t.switches = 0;
    while (std::fgets(line, sizeof line, f)) {
        long long v;
        if (std::sscanf(line, "voluntary_ctxt_switches: %lld", &v) == 1
            || std::sscanf(line, "nonvoluntary_ctxt_switches: %lld", &v) == 1)
            t.switches += v;
    }
    std::fclose(f);
    f = std::fopen((dir + "/schedstat").c_str(), "r");
    if (!f)
        return false;
    const bool ok = std::fscanf(f, "%lld", &t.cpuNs) == 1;
    std::fclose(f);
    return ok;
}

// Every thread of pid now; false once the process is gone.
bool ReadAll(long pid, std::map<long, Task>& out)
{
    out.clear();
    const std::string base = "/proc/" + std::to_string(pid) + "/task";
    DIR* d = opendir(base.c_str());
    if (!d)
        return false;
    while (dirent* e = readdir(d)) {
        if (e->d_name[0] == '.')
            continue;
        Task t;
        if (ReadTask(base + "/" + e->d_name, t))
            out[std::atol(e->d_name)] = t;
    }
    closedir(d);
    return !out.empty();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: pg_bench_sample PID SECONDS\n");
        return 2;
    }
    const long pid = std::atol(argv[1]);
    const double span = std::atof(argv[2]);
    std::map<long, Task> first, last, now;
    if (!ReadAll(pid, first)) {
        std::fprintf(stderr, "pg_bench_sample: no process %ld\n", pid);
        return 1;
    }
    const double t0 = NowS();
    last = first;
    long long switches = 0, cpuNs = 0;
    size_t maxThreads = first.size();
    for (;;) {
        const double left = t0 + span - NowS();
        if (left > 0) {
            const double step = left < 0.05 ? left : 0.05;
            timespec ts{static_cast<time_t>(step), static_cast<long>((step - static_cast<time_t>(step)) * 1e9)};
            nanosleep(&ts, nullptr);
        }
        if (!ReadAll(pid, now)) {
            std::fprintf(stderr, "pg_bench_sample: process %ld ended\n", pid);
            return 1;
        }
        for (const auto& [tid, t] : now) {
            auto was = last.find(tid);
            // A thread born within the span counts from its birth.
            const Task base = was != last.end() ? was->second : Task{};
            switches += t.switches - base.switches;
            cpuNs += t.cpuNs - base.cpuNs;
        }
        if (now.size() > maxThreads)
            maxThreads = now.size();
        last = now;
        if (left <= 0)
            break;
    }
    const double t = NowS() - t0;
    std::printf("%.2f %.1f %zu\n", 100 * cpuNs / 1e9 / t, switches / t, maxThreads);
    return 0;
}
