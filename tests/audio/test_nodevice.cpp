// Without an audio device: silence everywhere, and nothing shown.
#include "AudioTestSupport.h"
#include "audio/GameSounds.h"
#include "platform/Winmm.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

using namespace audiotest;
namespace fs = std::filesystem;

// Goes through the platform's sound and music calls and then the game's own start, stop and sound
// functions while no audio device can be opened. Each must fail or do nothing, leaving the music
// flag at 0 and the error box unused.
TEST(NoDevice, EverythingIsSilentAndNothingIsShown)
{
    const fs::path dir = fs::temp_directory_path() / ("pg_nodevice_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path previous = fs::current_path();
    fs::current_path(dir);
    WriteFile("m01.mid", TinyMidi(500));
    int boxes = 0;
    pg::SetMciErrorBox([&](const std::string&) { ++boxes; });

    EXPECT_FALSE(pg::OpenAudioDevice());
    const Bytes wave = Level(8000, 100);
    EXPECT_EQ(pg::sndPlaySoundA(wave.data(), pg::SND_ASYNC | pg::SND_NODEFAULT | pg::SND_MEMORY), 0);
    EXPECT_EQ(pg::mciSendStringA("open m01.mid alias QuenraBGM", nullptr, 0, nullptr),
              pg::MCIERR_NO_DEVICE);
    // The failed open left no alias behind, so this reports nothing open.
    EXPECT_EQ(pg::mciSendStringA("play QuenraBGM", nullptr, 0, nullptr), pg::MCIERR_NOT_OPEN);

    MainModule::StartMusic();
    EXPECT_EQ(MainModule::BgmPlaying, 0);
    MainModule::StopMusic();
    MainModule::PlayResourceSound(101);
    EXPECT_EQ(boxes, 0);

    // The handler refers to a local counter and must not outlive it.
    pg::SetMciErrorBox({});
    pg::CloseAudio();
    fs::current_path(previous);
    fs::remove_all(dir);
}
