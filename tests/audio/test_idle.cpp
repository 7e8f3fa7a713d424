// The device is open only while there is something to play: it closes a
// little after the last sound ends and opens again for the next one.
#include "AudioTestSupport.h"
#include "platform/Winmm.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>

using namespace audiotest;
namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;
constexpr unsigned kFlags = pg::SND_ASYNC | pg::SND_NODEFAULT | pg::SND_MEMORY;

bool DeviceOpen()
{
    int rate = 0, channels = 0;
    Uint16 format = 0;
    return Mix_QuerySpec(&rate, &format, &channels) != 0;
}

// SDL's audio threads, by the names it gives them.
int AudioThreads()
{
    int n = 0;
    for (const auto& task : fs::directory_iterator("/proc/self/task")) {
        std::ifstream comm(task.path() / "comm");
        std::string name;
        std::getline(comm, name);
        n += name.rfind("SDLAudio", 0) == 0 ? 1 : 0;
    }
    return n;
}

// Runs the event loop until done, for at most seconds.
bool LoopUntil(const std::function<bool()>& done, int seconds = 15)
{
    const auto end = Clock::now() + std::chrono::seconds(seconds);
    while (!done()) {
        if (Clock::now() > end)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

double SecondsSince(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

TEST(IdleDevice, ClosesAfterTheLastSoundAndOpensForTheNext)
{
    const Bytes sound = Level(4000, 4410);
    ASSERT_EQ(pg::sndPlaySoundA(sound.data(), kFlags), 1);
    EXPECT_TRUE(DeviceOpen());
    // The thread names itself once it runs.
    EXPECT_TRUE(Rendered::WaitUntil([] { return AudioThreads() == 1; }));
    const auto played = Clock::now();
    ASSERT_TRUE(LoopUntil([] { return !DeviceOpen(); })) << "the device stayed open";
    // Not before the sound (0.1 s) and a pause after it.
    EXPECT_GT(SecondsSince(played), 1.0);
    EXPECT_EQ(AudioThreads(), 0) << "the audio thread still runs";

    // The next sound opens it again and is heard (the driver starts its
    // file afresh).
    ASSERT_EQ(pg::sndPlaySoundA(sound.data(), kFlags), 1);
    EXPECT_TRUE(DeviceOpen());
    EXPECT_TRUE(Rendered().WaitFor(0, [](int16_t v) { return v == 4000; }, 4410)) << "not heard after the reopen";
    ASSERT_TRUE(LoopUntil([] { return !DeviceOpen(); }));

    // A stop closes it as well.
    ASSERT_EQ(pg::sndPlaySoundA(Level(4000, 44100 * 60).data(), kFlags), 1);
    ASSERT_EQ(pg::sndPlaySoundA(nullptr, kFlags), 1);
    EXPECT_TRUE(LoopUntil([] { return !DeviceOpen(); }));
}

TEST(IdleDevice, StaysOpenWhileAMusicDeviceIsOpen)
{
    const fs::path tune = fs::temp_directory_path() / ("pg_idle_" + std::to_string(::getpid()) + ".mid");
    WriteFile(tune.string(), TinyMidi(100));
    const std::string open = "open " + tune.string() + " alias tune";
    ASSERT_EQ(pg::mciSendStringA(open.c_str(), nullptr, 0, nullptr), 0u);
    ASSERT_EQ(pg::mciSendStringA("play tune", nullptr, 0, nullptr), 0u);
    // The piece ends by itself, but the device under the alias is still
    // open: a round's end closes it.
    ASSERT_TRUE(LoopUntil([] { return Mix_PlayingMusic() == 0; }));
    EXPECT_FALSE(LoopUntil([] { return !DeviceOpen(); }, 4)) << "closed under an open music device";
    const auto closed = Clock::now();
    ASSERT_EQ(pg::mciSendStringA("close tune", nullptr, 0, nullptr), 0u);
    EXPECT_TRUE(LoopUntil([] { return !DeviceOpen(); })) << "the device stayed open after the close";
    // Nothing plays once the music has closed: no pause for further sounds.
    EXPECT_LT(SecondsSince(closed), 1.5);
    // And a round after it has its music again.
    ASSERT_EQ(pg::mciSendStringA(open.c_str(), nullptr, 0, nullptr), 0u);
    ASSERT_EQ(pg::mciSendStringA("play tune", nullptr, 0, nullptr), 0u);
    EXPECT_TRUE(Rendered().WaitHeard(0, 300)) << "the tune was not heard after the reopen";
    EXPECT_EQ(pg::mciSendStringA("close tune", nullptr, 0, nullptr), 0u);
    ASSERT_TRUE(LoopUntil([] { return !DeviceOpen(); }));

    // A refused file leaves the device it opened to close as well.
    WriteFile(tune.string(), ResetFloodTune());
    ASSERT_EQ(pg::mciSendStringA(open.c_str(), nullptr, 0, nullptr), pg::MCIERR_INVALID_MIDI);
    EXPECT_TRUE(DeviceOpen());
    EXPECT_TRUE(LoopUntil([] { return !DeviceOpen(); })) << "the device stayed open after a refused open";
    fs::remove(tune);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
