// Prints how long a hit sound takes from the play call to the first mixed
// buffer that carries it, with the device open and with it closed as it is
// after a pause, and the buffer period.
//
//   bench_audio_latency [plays]     (default 50)
//
// Uses SDL's usual device; where there is none, the disk driver paced in
// real time into /dev/null.
#include "platform/Resources.h"
#include "platform/Winmm.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Main raises this just before a play. PostMix lowers it on the first buffer that is not silent,
// or main does when it stops waiting.
std::atomic<bool> armed{false};
std::atomic<long long> heardAt{0};
std::atomic<long long> buffers{0};
std::atomic<long long> firstBufferAt{0}, lastBufferAt{0};

long long Now()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
}

// SDL_mixer calls this on the audio thread for each mixed buffer, which is why all that it shares
// with main is atomic.
void PostMix(void*, Uint8* stream, int len)
{
    // Taken before the scan below, so that the time spent looking through the buffer is not
    // counted as latency.
    const long long now = Now();
    if (buffers.fetch_add(1) == 0)
        firstBufferAt = now;
    lastBufferAt = now;
    if (!armed.load())
        return;
    // Silence is all zero bytes in a signed format, so one other byte means that the sound has
    // reached the mix.
    if (std::any_of(stream, stream + len, [](Uint8 b) { return b != 0; })) {
        // The stamp goes in before armed drops: main reads heardAt once it sees armed false.
        heardAt = now;
        armed = false;
    }
}

// Opens a trial device and shuts the subsystem down again. SDL picks its driver when audio is
// initialised, so a driver name set after this probe still takes effect.
bool DeviceAvailable()
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return false;
    SDL_AudioSpec want{}, got{};
    want.freq = 44100;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 512;
    const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);
    if (id != 0)
        SDL_CloseAudioDevice(id);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return id != 0;
}

std::vector<unsigned char> FallbackWave()
{
    // 8-bit mono 22050 Hz, 20 ms of a square wave.
    const int frames = 441;
    std::vector<unsigned char> w;
    auto put = [&](unsigned v, int n) {
        // Low byte first: 22050 is 0x5622 and goes out as 22 56 00 00.
        for (int i = 0; i < n; ++i)
            w.push_back((unsigned char)(v >> (8 * i)));
    };
    w.insert(w.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the fmt chunk, 8 for the
    // data header and 441 samples make 477.
    put(36 + frames, 4);
    w.insert(w.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put(16, 4), put(1, 2), put(1, 2), put(22050, 4), put(22050, 4), put(1, 2), put(8, 2);
    w.insert(w.end(), {'d', 'a', 't', 'a'});
    put(frames, 4);
    // The level flips every 25 samples between 56 and 200, 72 either side of the 8-bit midpoint
    // 128, which gives 22050 / 50 = 441 Hz.
    for (int i = 0; i < frames; ++i)
        w.push_back((i / 25) % 2 ? 200 : 56);
    return w;
}

} // namespace

int main(int argc, char** argv)
{
    const int plays = argc > 1 ? std::max(1, std::atoi(argv[1])) : 50;
    if (std::getenv("SDL_AUDIODRIVER") == nullptr && !DeviceAvailable()) {
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
    }
    if (!pg::OpenAudioDevice()) {
        std::printf("no audio device: %s\n", SDL_GetError());
        return 1;
    }
    Mix_SetPostMix(PostMix, nullptr);

    const QByteArray resource = pg::LoadResData(101, "CUSTOM");
    const std::vector<unsigned char> wave = resource.isEmpty()
        ? FallbackWave()
        : std::vector<unsigned char>(resource.begin(), resource.end());

    int rate = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    std::printf("driver: %s, %d Hz, %d channels\n", SDL_GetCurrentAudioDriver(), rate, channels);
    std::printf("sound: %s\n", resource.isEmpty() ? "built-in 20 ms square wave" : "custom resource 101");

    // Once with the device open, as during a round; once with it closed
    // before every play, as after a pause longer than the idle close, where
    // the play opens it first (that time counted in).
    int missed = 0;
    for (bool reopen : {false, true}) {
        std::mt19937 rng(1);
        std::uniform_int_distribution<int> pause(20, 60);
        std::vector<double> latencies, calls;
        for (int i = 0; i < plays; ++i) {
            // Start each play from silence, at no fixed place in the buffer.
            while (Mix_Playing(0) != 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            if (reopen && !pg::CloseAudioIfIdle()) {
                std::printf("the device did not close\n");
                return 1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(pause(rng)));
            heardAt = 0;
            armed = true;
            const long long start = Now();
            pg::sndPlaySoundA(wave.data(), pg::SND_ASYNC | pg::SND_NODEFAULT | pg::SND_MEMORY);
            calls.push_back(double(Now() - start) / 1e6);
            const auto give_up = Clock::now() + std::chrono::seconds(1);
            while (armed.load() && Clock::now() < give_up)
                std::this_thread::sleep_for(std::chrono::microseconds(100));
            if (armed.exchange(false)) {
                ++missed;
                continue;
            }
            latencies.push_back(double(heardAt.load() - start) / 1e6);
        }
        if (!latencies.empty()) {
            std::sort(latencies.begin(), latencies.end());
            std::sort(calls.begin(), calls.end());
            double sum = 0;
            for (double l : latencies)
                sum += l;
            const auto at = [&](double q) { return latencies[std::size_t(q * double(latencies.size() - 1))]; };
            // One line with "median" only, the device-open one: scripts read it.
            std::printf(reopen ? "closed before each play, play to first buffer, ms (%zu plays): mean %.2f  min %.2f"
                                 "  p50 %.2f  p95 %.2f  max %.2f\n"
                               : "play to first buffer with the sound, ms (%zu plays): mean %.2f  min %.2f"
                                 "  median %.2f  p95 %.2f  max %.2f\n",
                        latencies.size(), sum / double(latencies.size()), latencies.front(), at(0.5), at(0.95),
                        latencies.back());
            std::printf("  the play call itself, ms: p50 %.2f  max %.2f\n", calls[calls.size() / 2], calls.back());
        }
    }
    Mix_SetPostMix(nullptr, nullptr);
    if (missed > 0)
        std::printf("plays never heard: %d\n", missed);
    const long long n = buffers.load();
    const double measuredPeriod = n > 1 ? double(lastBufferAt - firstBufferAt) / 1e6 / double(n - 1) : 0.0;
    std::printf("buffer period, ms: %.2f nominal (512 frames), %.2f measured over %lld buffers\n",
                512.0 * 1000.0 / double(rate), measuredPeriod, n);
    pg::CloseAudio();
    return missed == 0 ? 0 : 1;
}
