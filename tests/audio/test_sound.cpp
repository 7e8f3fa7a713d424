// The wave played from memory, heard through the disk audio driver.
#include "AudioTestSupport.h"
#include "platform/Winmm.h"

#include <gtest/gtest.h>

#include <SDL_mixer.h>

using namespace audiotest;

namespace {

constexpr unsigned kFlags = pg::SND_ASYNC | pg::SND_NODEFAULT | pg::SND_MEMORY;

class Sound : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(pg::OpenAudioDevice());
        int rate = 0, channels = 0;
        Uint16 format = 0;
        ASSERT_TRUE(Mix_QuerySpec(&rate, &format, &channels));
        ASSERT_EQ(rate, 44100);
        ASSERT_EQ(format, AUDIO_S16LSB);
        ASSERT_EQ(channels, 2);
    }
    static void TearDownTestSuite() { pg::CloseAudio(); }

    // Lets the channel run dry and a little silence follow.
    void Drain()
    {
        ASSERT_TRUE(Rendered::WaitUntil([] { return Mix_Playing(0) == 0; }));
        ASSERT_TRUE(out.WaitFrames(out.Mark(), 4096));
    }

    Rendered out;
};

TEST_F(Sound, SecondCutsFirstAtTheFrameItStarts)
{
    // Long, since the disk driver renders faster than real time.
    Bytes first = Level(8000, 44100 * 30);
    const Bytes second = Level(-6000, 4410);
    const long long mark = out.Mark();
    ASSERT_EQ(pg::sndPlaySoundA(first.data(), kFlags), 1);
    // Part of the first is heard before the second comes.
    ASSERT_TRUE(out.WaitFor(mark, [](int16_t v) { return v == 8000; }, 2000));
    ASSERT_EQ(pg::sndPlaySoundA(second.data(), kFlags), 1);
    // The player copied the image: the caller's bytes may change at once.
    std::fill(first.begin(), first.end(), 0x55);
    Drain();

    // silence, the first's level, the whole second from its start, silence:
    // nothing else, so the two never overlap and the first never resumes.
    const auto s = out.From(mark);
    std::size_t i = 0;
    while (i < s.size() && s[i] == 0)
        ++i;
    std::size_t firstFrames = 0;
    for (; i < s.size() && s[i] == 8000; ++i)
        ++firstFrames;
    std::size_t secondFrames = 0;
    for (; i < s.size() && s[i] == -6000; ++i)
        ++secondFrames;
    EXPECT_GE(firstFrames, 2000u);
    EXPECT_LT(firstFrames, 44100u * 30);
    EXPECT_EQ(secondFrames, 4410u);
    EXPECT_TRUE(std::all_of(s.begin() + long(i), s.end(), [](int16_t v) { return v == 0; }))
        << "something sounds after the second sound";
}

TEST_F(Sound, GameWaveFormatIsHeardForItsLength)
{
    // 8-bit mono 22050 Hz with a fact chunk, a tenth of a second.
    std::vector<int> samples(2205);
    for (std::size_t k = 0; k < samples.size(); ++k)
        samples[k] = (k / 25) % 2 ? 200 : 56;
    const Bytes wave = Wave(22050, 8, 1, samples, true);
    const long long mark = out.Mark();
    ASSERT_EQ(pg::sndPlaySoundA(wave.data(), kFlags), 1);
    Drain();
    const auto [first, last] = LoudSpan(out.From(mark), 1000);
    ASSERT_GE(first, 0) << "nothing heard";
    EXPECT_NEAR(double(last - first), 4410.0, 100.0);
}

TEST_F(Sound, WhatCannotBePlayedIsSilentAndStopsTheSound)
{
    Bytes notRiff = Level(8000, 100);
    notRiff[0] = 'X';
    Bytes notWave = Level(8000, 100);
    notWave[8] = 'X';
    Bytes noFormat = Level(8000, 100);
    std::copy_n("junk", 4, noFormat.begin() + 12);
    Bytes hugeRiff = Level(8000, 100);
    hugeRiff[7] = 0x7F;
    const Bytes good = Level(8000, 100);
    struct Case {
        const char* name;
        const void* data;
        unsigned flags;
    } cases[] = {
        {"not RIFF", notRiff.data(), kFlags},
        {"not WAVE", notWave.data(), kFlags},
        {"no format chunk", noFormat.data(), kFlags},
        {"RIFF length out of bounds", hugeRiff.data(), kFlags},
        {"without SND_MEMORY", good.data(), pg::SND_ASYNC | pg::SND_NODEFAULT},
        {"without SND_ASYNC", good.data(), pg::SND_MEMORY | pg::SND_NODEFAULT},
    };
    const Bytes playing = Level(3000, 44100 * 5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(pg::sndPlaySoundA(playing.data(), kFlags), 1);
        const bool stops = c.flags == kFlags; // a call we could not take changes nothing
        EXPECT_EQ(pg::sndPlaySoundA(c.data, c.flags), 0);
        EXPECT_EQ(Mix_Playing(0) == 0, stops);
    }
    EXPECT_EQ(pg::sndPlaySoundA(nullptr, kFlags), 1);
    EXPECT_EQ(Mix_Playing(0), 0);
    const long long mark = out.Mark();
    ASSERT_TRUE(out.WaitFrames(mark, 4096));
    const auto s = out.From(mark + kInFlightBytes);
    EXPECT_EQ(LoudSpan(s, 0).first, -1);
}

} // namespace
