// The test tunes, made on demand, and a player for them.
//
//   tune_tool write dense|trap|resets|busy|complaints PATH
//   tune_tool measure PATH   what the player has to do for PATH; 0 when it
//                            can play it in real time
//   tune_tool play PATH S    plays PATH through the music device for S
//                            seconds or to its end; 0 when it opened and played
#include "AudioTestSupport.h"
#include "platform/MidiFile.h"
#include "platform/Winmm.h"

#include <SDL_mixer.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

using namespace audiotest;

int main(int argc, char** argv)
{
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "write" && argc == 4) {
        const std::string kind = argv[2];
        Bytes tune;
        if (kind == "dense")
            tune = DenseTune(std::size_t(pg::kMaxMusicFileBytes) - 64);
        else if (kind == "trap")
            tune = TempoTrapTune();
        else if (kind == "resets")
            tune = ResetFloodTune();
        else if (kind == "busy")
            tune = BusyTune();
        else if (kind == "complaints")
            tune = ComplaintTune();
        else
            return 2;
        WriteFile(argv[3], tune);
        return 0;
    }
    if (mode == "measure" && argc == 3) {
        std::ifstream f(argv[2], std::ios::binary);
        const Bytes tune((std::istreambuf_iterator<char>(f)), {});
        const pg::MidiLoad load = pg::MeasureMidiFile(tune.data(), tune.size(), 44100, 512);
        const bool playable = pg::IsPlayableInRealTime(tune.data(), tune.size(), 44100, 512);
        std::printf("%s: %s, %lld events%s, at most %lld in one buffer: %s\n", argv[2],
                    load.readable ? "readable" : "not readable", load.events,
                    load.events > pg::kMaxMidiEvents ? " or more" : "", load.busiestBuffer,
                    playable ? "playable" : "refused");
        return playable ? 0 : 1;
    }
    if (mode == "play" && argc == 4) {
        const std::string open = std::string("open ") + argv[2] + " alias tune";
        if (pg::mciSendStringA(open.c_str(), nullptr, 0, nullptr) != 0
            || pg::mciSendStringA("play tune", nullptr, 0, nullptr) != 0)
            return 1;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(std::atoi(argv[3]));
        while (Mix_PlayingMusic() != 0 && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        pg::mciSendStringA("close tune", nullptr, 0, nullptr);
        return 0;
    }
    std::fprintf(stderr, "usage: tune_tool write dense|trap|resets|busy|complaints PATH | measure PATH | play PATH SECONDS\n");
    return 2;
}
