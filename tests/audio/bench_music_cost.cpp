// Prints what the game's tune costs while it plays: through our music
// device (SDL_mixer on SDL's disk driver, paced in real time, into
// /dev/null, as a machine with no sound card has it), beside FluidSynth by
// itself rendering the same tune with the same SoundFont, rate and buffer,
// paced by a clock. Each runs in a process of its own; the figures are
// CPU time over wall time, threads, and context switches of all threads
// (each one a wake-up) a second.
//
//   bench_music_cost [m01.mid] [seconds]     (defaults: ./m01.mid, 10)
#include "platform/Winmm.h"

#include <SDL_mixer.h>
#include <fluidsynth.h>
#include <omp.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;
constexpr int kRate = 44100, kFrames = 512;

struct Sample {
    double cpu = 0;      // seconds
    long long switches = 0;
    int threads = 0;
    Clock::time_point at;
};

Sample Take()
{
    Sample s;
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    s.cpu = double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
    for (const auto& task : fs::directory_iterator("/proc/self/task")) {
        ++s.threads;
        std::ifstream status(task.path() / "status");
        std::string line;
        while (std::getline(status, line))
            if (line.find("ctxt_switches:") != std::string::npos)
                s.switches += std::atoll(line.substr(line.find(':') + 1).c_str());
    }
    s.at = Clock::now();
    return s;
}

void Report(const char* name, const Sample& a, const Sample& b, double loadMs)
{
    const double wall = std::chrono::duration<double>(b.at - a.at).count();
    std::printf("%-34s cpu %5.2f %%  wake-ups %6.1f/s  threads %3d  load %6.1f ms\n", name,
                (b.cpu - a.cpu) / wall * 100.0, double(b.switches - a.switches) / wall, b.threads, loadMs);
}

std::vector<char> ReadAll(const std::string& path)
{
    std::ifstream f(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

void Quiet(int, const char*, void*) {}

// FluidSynth alone: the synthesiser and its player, written to by us a
// buffer at a time on the buffer period.
int Alone(const std::string& tune, int seconds, bool oneThread)
{
    for (int level = FLUID_PANIC; level < LAST_LOG_LEVEL; ++level)
        fluid_set_log_function(level, Quiet, nullptr);
    if (oneThread)
        omp_set_num_threads(1);
    const std::vector<char> bytes = ReadAll(tune);
    const auto t0 = Clock::now();
    fluid_settings_t* settings = new_fluid_settings();
    fluid_settings_setnum(settings, "synth.sample-rate", kRate);
    fluid_synth_t* synth = new_fluid_synth(settings);
    char* font = nullptr;
    fluid_settings_dupstr(settings, "synth.default-soundfont", &font);
    if (font == nullptr || fluid_synth_sfload(synth, font, 1) == FLUID_FAILED)
        return 1;
    fluid_player_t* player = new_fluid_player(synth);
    fluid_player_add_mem(player, bytes.data(), bytes.size());
    const double loadMs = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    fluid_player_play(player);
    std::vector<short> buffer(kFrames * 2);
    const auto period = std::chrono::nanoseconds(1000000000LL * kFrames / kRate);
    auto next = Clock::now();
    Sample a{};
    const auto settle = Clock::now() + std::chrono::seconds(1);
    bool measuring = false;
    const auto end = settle + std::chrono::seconds(seconds);
    while (Clock::now() < end) {
        if (!measuring && Clock::now() >= settle) {
            a = Take();
            measuring = true;
        }
        fluid_synth_write_s16(synth, kFrames, buffer.data(), 0, 2, buffer.data(), 1, 2);
        next += period;
        std::this_thread::sleep_until(next);
    }
    Report(oneThread ? "FluidSynth alone, one OpenMP thread" : "FluidSynth alone, OpenMP default", a, Take(), loadMs);
    fluid_free(font);
    delete_fluid_player(player);
    delete_fluid_synth(synth);
    delete_fluid_settings(settings);
    return 0;
}

// Our music device, as the game opens and plays the tune.
int Device(const std::string& tune, int seconds)
{
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
    unsetenv("SDL_DISKAUDIODELAY"); // one buffer period between buffers
    if (!pg::OpenAudioDevice())
        return 1;
    const std::string open = "open " + tune + " alias tune";
    const auto t0 = Clock::now();
    if (pg::mciSendStringA(open.c_str(), nullptr, 0, nullptr) != 0)
        return 1;
    const double loadMs = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    pg::mciSendStringA("play tune", nullptr, 0, nullptr);
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const Sample a = Take();
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    Report("our music device (SDL_mixer, disk)", a, Take(), loadMs);
    pg::mciSendStringA("close tune", nullptr, 0, nullptr);
    const Sample b = Take();
    std::this_thread::sleep_for(std::chrono::seconds(2));
    Report("  the same device open, silent", b, Take(), 0);
    pg::CloseAudioIfIdle();
    const Sample c = Take();
    std::this_thread::sleep_for(std::chrono::seconds(2));
    Report("  closed when idle", c, Take(), 0);
    return 0;
}

int InChild(int (*run)(const std::string&, int, bool), const std::string& tune, int seconds, bool flag)
{
    std::fflush(stdout);
    const pid_t pid = fork();
    if (pid == 0) {
        const int rc = run(tune, seconds, flag);
        std::fflush(stdout);
        std::_Exit(rc);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

int DeviceRun(const std::string& tune, int seconds, bool) { return Device(tune, seconds); }

} // namespace

int main(int argc, char** argv)
{
    const std::string tune = fs::absolute(argc > 1 ? argv[1] : "m01.mid").string();
    const int seconds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 10;
    if (!fs::exists(tune)) {
        std::printf("no tune at %s\n", tune.c_str());
        return 1;
    }
    std::printf("%s, %d s a run after 1 s of settling, %d Hz, %d-frame buffers, %u processors\n",
                tune.c_str(), seconds, kRate, kFrames, std::thread::hardware_concurrency());
    int failed = 0;
    failed += InChild(Alone, tune, seconds, true);
    failed += InChild(Alone, tune, seconds, false);
    failed += InChild(DeviceRun, tune, seconds, false);
    return failed == 0 ? 0 : 1;
}
