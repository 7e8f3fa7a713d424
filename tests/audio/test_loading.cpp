// The mixer is opened when the audio first opens, not linked: the programs
// start without it, a missing library or function means no device, and the
// sound still plays. Each case that loads runs in a child process of its
// own, since a process resolves the libraries once.
#include "AudioTestSupport.h"
#include "platform/SdlMixer.h"
#include "platform/Winmm.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

using namespace audiotest;

namespace {

constexpr unsigned kFlags = pg::SND_ASYNC | pg::SND_NODEFAULT | pg::SND_MEMORY;

std::string Output(const std::string& command)
{
    std::string out;
    if (FILE* p = ::popen(command.c_str(), "r")) {
        char buf[4096];
        for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;)
            out.append(buf, n);
        ::pclose(p);
    }
    return out;
}

bool Mapped(const char* library)
{
    std::ifstream maps("/proc/self/maps");
    std::stringstream all;
    all << maps.rdbuf();
    return all.str().find(library) != std::string::npos;
}

// Ends the child: 0 when every check held, else 1 with the failed check on
// stderr for the parent to show.
[[noreturn]] void Finish(const std::string& failed)
{
    std::fprintf(stderr, "%s", failed.empty() ? "" : ("failed: " + failed + "\n").c_str());
    std::exit(failed.empty() ? 0 : 1);
}

#define CHECK_OR_FINISH(cond) \
    if (!(cond))              \
    Finish(#cond)

TEST(SdlLoading, ProgramsDoNotNeedTheAudioLibraries)
{
    for (const char* exe : {PG_GAME_EXE, PG_HELP_EXE}) {
        SCOPED_TRACE(exe);
        const std::string dynamic = Output(std::string("readelf -d '") + exe + "'");
        // The check means something only if readelf read the file.
        ASSERT_NE(dynamic.find("Shared library: [libQt6Core.so.6]"), std::string::npos) << dynamic;
        EXPECT_EQ(dynamic.find("libSDL2"), std::string::npos) << dynamic;
        EXPECT_EQ(dynamic.find("libfluidsynth"), std::string::npos) << dynamic;
    }
}

TEST(SdlLoading, MixerComesWithTheFirstOpenAndPlays)
{
    EXPECT_EXIT(
        {
            Rendered out;
            CHECK_OR_FINISH(!Mapped("libSDL2_mixer"));
            CHECK_OR_FINISH(pg::OpenAudioDevice());
            CHECK_OR_FINISH(Mapped("libSDL2_mixer"));
            const long long mark = out.Mark();
            const Bytes wave = Level(7000, 4410);
            CHECK_OR_FINISH(pg::sndPlaySoundA(wave.data(), kFlags) == 1);
            CHECK_OR_FINISH(out.WaitFor(mark, [](int16_t v) { return v == 7000; }, 2000));
            pg::CloseAudio();
            Finish("");
        },
        ::testing::ExitedWithCode(0), "");
}

struct Missing {
    const char* what;
    const char* sdl;
    const char* mixer;
    const char* synth;
    bool audio;
};

TEST(SdlLoading, MissingLibraryOrFunctionIsNoDevice)
{
    const Missing cases[] = {
        {"no mixer library", nullptr, "libpierglow-no-such-mixer.so.0", nullptr, false},
        {"no SDL library", "libpierglow-no-such-sdl.so.0", nullptr, nullptr, false},
        // A real library that lacks every Mix_ function.
        {"mixer functions missing", nullptr, "libSDL2-2.0.so.0", nullptr, false},
        // The synthesiser is optional.
        {"no synthesiser", nullptr, nullptr, "libpierglow-no-such-synth.so.3", true},
    };
    const std::string tune = ::testing::TempDir() + "pg_loading_m01.mid";
    WriteFile(tune, TinyMidi(200));
    const std::string open = "open " + tune + " alias bgm";
    for (const Missing& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EXIT(
            {
                pg::sdl::UseLibraries(c.sdl, c.mixer, c.synth);
                CHECK_OR_FINISH(pg::sdl::Load() == c.audio);
                CHECK_OR_FINISH(pg::OpenAudioDevice() == c.audio);
                const Bytes wave = Level(7000, 441);
                CHECK_OR_FINISH(pg::sndPlaySoundA(wave.data(), kFlags) == (c.audio ? 1 : 0));
                if (!c.audio) {
                    CHECK_OR_FINISH(pg::mciSendStringA(open.c_str(), nullptr, 0, nullptr)
                                    == pg::MCIERR_NO_DEVICE);
                    // Unresolved calls do nothing and give nothing.
                    CHECK_OR_FINISH(pg::SDL_RWFromConstMem(wave.data(), int(wave.size())) == nullptr);
                    CHECK_OR_FINISH(pg::Mix_HaltChannel(-1) == 0);
                    CHECK_OR_FINISH(!pg::Mix_PlayChannel);
                }
                pg::CloseAudio();
                Finish("");
            },
            ::testing::ExitedWithCode(0), "");
    }
}

} // namespace
