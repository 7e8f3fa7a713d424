// Opening the audio must leave the process's termination signals alone.
#include "platform/Winmm.h"

#include <csignal>
#include <gtest/gtest.h>
#include <unistd.h>

TEST(AudioDevice, SigtermStillEndsTheProcess)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            pg::OpenAudioDevice();
            std::raise(SIGTERM);
            ::sleep(2);
            std::_Exit(0);
        },
        ::testing::KilledBySignal(SIGTERM), "");
}
