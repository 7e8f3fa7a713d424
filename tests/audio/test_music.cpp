// The tune as the device renders it: heard, once, and silenced by a stop.
#include "AudioTestSupport.h"
#include "platform/Winmm.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

using namespace audiotest;
namespace fs = std::filesystem;

namespace {

unsigned Send(const char* command) { return pg::mciSendStringA(command, nullptr, 0, nullptr); }

class Music : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        dir_ = fs::temp_directory_path() / ("pg_music_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        WriteFile((dir_ / "short.mid").string(), TinyMidi(300));
        WriteFile((dir_ / "long.mid").string(), TinyMidi(20000));
        // The driver starts its file afresh when the device opens.
        ASSERT_TRUE(pg::OpenAudioDevice());
    }
    static void TearDownTestSuite()
    {
        pg::CloseAudio();
        fs::remove_all(dir_);
    }
    static std::string Open(const char* file, const char* alias)
    {
        return std::string("open ") + (dir_ / file).string() + " alias " + alias;
    }

    static inline fs::path dir_;
    Rendered out;
};

// Separate stretches of sound, split by at least gap frames of silence.
int Stretches(const std::vector<int16_t>& s, int threshold, std::size_t gap)
{
    int count = 0;
    std::size_t quiet = gap;
    for (int16_t v : s) {
        if (std::abs(int(v)) > threshold) {
            if (quiet >= gap)
                ++count;
            quiet = 0;
        } else {
            ++quiet;
        }
    }
    return count;
}

TEST_F(Music, PlaysOnceFromTheBeginning)
{
    ASSERT_EQ(Send(Open("short.mid", "tune").c_str()), 0u);
    const long long mark = out.Mark();
    ASSERT_EQ(Send("play tune notify"), 0u);
    ASSERT_TRUE(Rendered::WaitUntil([] { return Mix_PlayingMusic() == 0; }));
    // Two seconds more: time enough for a second pass, were there one.
    ASSERT_TRUE(out.WaitFrames(out.Mark(), 2 * 44100));
    const auto s = out.From(mark);
    const auto [first, last] = LoudSpan(s, 300);
    ASSERT_GE(first, 0) << "the tune was not heard";
    // The note (0.3 s) and its release, no more.
    EXPECT_GT(last - first, 44100 * 2 / 10);
    EXPECT_LT(last - first, 44100 * 15 / 10);
    EXPECT_EQ(Stretches(s, 300, 44100 / 2), 1);

    // A second play starts it over.
    const long long again = out.Mark();
    ASSERT_EQ(Send("play tune"), 0u);
    ASSERT_TRUE(Rendered::WaitUntil([] { return Mix_PlayingMusic() == 0; }));
    ASSERT_TRUE(out.WaitFrames(out.Mark(), 44100));
    EXPECT_EQ(Stretches(out.From(again), 300, 44100 / 2), 1);
    EXPECT_EQ(Send("close tune"), 0u);
}

TEST_F(Music, StopSilencesAtOnceAndCloseToo)
{
    for (bool byStop : {true, false}) {
        SCOPED_TRACE(byStop ? "stop" : "close");
        ASSERT_EQ(Send(Open("long.mid", "long").c_str()), 0u);
        const long long mark = out.Mark();
        ASSERT_EQ(Send("play long"), 0u);
        ASSERT_TRUE(out.WaitHeard(mark, 300));
        ASSERT_EQ(Send(byStop ? "stop long" : "close long"), 0u);
        const long long stopped = out.Mark();
        ASSERT_TRUE(out.WaitFrames(stopped, 44100));
        const auto after = out.From(stopped + kInFlightBytes);
        EXPECT_EQ(LoudSpan(after, 0).first, -1);
        if (byStop) {
            ASSERT_EQ(Send("close long"), 0u);
        }
    }
    EXPECT_EQ(Send("close long"), pg::MCIERR_NOT_OPEN);
}

} // namespace
