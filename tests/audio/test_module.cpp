// The game's side: the hit sound from the resources, and the music's start
// and stop sequences.
#include "AudioTestSupport.h"
#include "audio/GameSounds.h"
#include "audio/MusicSteps.h"
#include "platform/Resources.h"
#include "platform/Winmm.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

using namespace audiotest;
namespace fs = std::filesystem;

namespace {

// The device as the steps see it: what was sent, and scripted answers.
struct Script {
    std::vector<std::string> sent;
    // Results for commands that begin with open or play, where 0 means success.
    unsigned open = 0, play = 0;
    bool execute = true;
} script;

// Stands in for the device when music is started. The three checks hold the caller to passing no
// return buffer and no callback.
unsigned ScriptedSend(const char* command, char* returnBuffer, unsigned returnLength, void* callback)
{
    EXPECT_EQ(returnBuffer, nullptr);
    EXPECT_EQ(returnLength, 0u);
    EXPECT_EQ(callback, nullptr);
    script.sent.push_back(command);
    const std::string c = command;
    // A search from position 0 that must match at 0 is a test of the prefix. Anything else, such
    // as a close, is answered with 0.
    return c.rfind("open", 0) == 0 ? script.open : c.rfind("play", 0) == 0 ? script.play : 0;
}

// Marks its entries with a leading word, so the list shows which of the two routes a command took.
bool ScriptedExecute(const char* command)
{
    script.sent.push_back(std::string("execute ") + command);
    return script.execute;
}

using Commands = std::vector<std::string>;
const std::string kOpen = "open m01.mid alias QuenraBGM";
const std::string kPlay = "play QuenraBGM notify";

// The flag becomes 1 only when both commands succeed. A failed open ends the sequence, since there
// is nothing to play or close.
TEST(MusicSteps, StartSendsOpenThenPlay)
{
    struct Row {
        const char* name;
        unsigned open, play;
        Commands sent;
        int16_t playing;
    } rows[] = {
        {"both succeed", 0, 0, {kOpen, kPlay}, 1},
        {"open fails", pg::MCIERR_FILE_NOT_FOUND, 0, {kOpen}, 0},
        // Closed at once, so the alias is free for the next round.
        {"play fails", 0, pg::MCIERR_PLAY_FAILED, {kOpen, kPlay, "close QuenraBGM"}, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        script = Script{{}, r.open, r.play, true};
        // The flag is global and outlives each row, so it is reset before the next start.
        MainModule::BgmPlaying = 0;
        MainModule::music::Start(ScriptedSend);
        EXPECT_EQ(script.sent, r.sent);
        EXPECT_EQ(MainModule::BgmPlaying, r.playing);
    }
}

// Covers both answers from the device: a failed stop must not keep the close from being sent, nor
// the flag from being cleared.
TEST(MusicSteps, StopActsOnlyWhenPlayingAndAlwaysClears)
{
    for (bool succeeds : {true, false}) {
        script = Script{{}, 0, 0, succeeds};
        MainModule::BgmPlaying = 1;
        MainModule::music::Stop(ScriptedExecute);
        EXPECT_EQ(script.sent, (Commands{"execute stop QuenraBGM", "execute close QuenraBGM"}));
        EXPECT_EQ(MainModule::BgmPlaying, 0);
    }
    // Only exactly 1 counts as playing. Other values send nothing and stay as they were.
    for (int16_t other : {0, 2, -1}) {
        script = Script{};
        MainModule::BgmPlaying = other;
        MainModule::music::Stop(ScriptedExecute);
        EXPECT_TRUE(script.sent.empty()) << other;
        EXPECT_EQ(MainModule::BgmPlaying, other);
    }
    MainModule::BgmPlaying = 0;
}

// The real device, rendering to a file, in a folder of its own made current.
class Module : public ::testing::Test {
protected:
    // The module opens m01.mid by its bare name, so the current folder decides which tune it
    // finds, if any.
    static void SetUpTestSuite()
    {
        dir_ = fs::temp_directory_path() / ("pg_module_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        previous_ = fs::current_path();
        fs::current_path(dir_);
        pg::SetMciErrorBox([](const std::string& text) { boxes_.push_back(text); });
        // The driver starts its file afresh when the device opens.
        ASSERT_TRUE(pg::OpenAudioDevice());
    }
    // Closes the audio before the folder goes, so nothing in it is still being played.
    static void TearDownTestSuite()
    {
        pg::SetMciErrorBox({});
        pg::CloseAudio();
        fs::current_path(previous_);
        fs::remove_all(dir_);
    }
    // The list is shared by the suite, so texts from an earlier test would otherwise be counted
    // again.
    void SetUp() override { boxes_.clear(); }

    static inline fs::path dir_, previous_;
    static inline std::vector<std::string> boxes_;
    Rendered out;
};

// The tune is far longer than the wait for it to be heard, so silence afterwards is due to the
// stop and not to the tune's end. The second round works only if the first freed the alias.
TEST_F(Module, RoundsWithTheTuneStartItAfreshEachTime)
{
    WriteFile("m01.mid", TinyMidi(20000));
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        const long long mark = out.Mark();
        MainModule::StartMusic();
        ASSERT_EQ(MainModule::BgmPlaying, 1);
        ASSERT_TRUE(out.WaitHeard(mark, 300));
        MainModule::StopMusic();
        EXPECT_EQ(MainModule::BgmPlaying, 0);
        const long long stopped = out.Mark();
        ASSERT_TRUE(out.WaitFrames(stopped, 22050));
        // Skips the sound already on its way when the stop came. With a threshold of 0 a single
        // nonzero sample would count as sound, and -1 means none was found.
        EXPECT_EQ(LoudSpan(out.From(stopped + kInFlightBytes), 0).first, -1);
    }
    EXPECT_TRUE(boxes_.empty());
    fs::remove("m01.mid");
}

TEST_F(Module, WithoutTheTuneRoundsAreSilentAndNothingIsShown)
{
    for (const char* what : {"missing", "a folder", "not MIDI"}) {
        SCOPED_TRACE(what);
        // Clears what the previous case left, which may be a folder.
        fs::remove_all("m01.mid");
        if (std::string(what) == "a folder")
            fs::create_directory("m01.mid");
        if (std::string(what) == "not MIDI")
            WriteFile("m01.mid", Bytes(100, 'x'));
        MainModule::StartMusic();
        EXPECT_EQ(MainModule::BgmPlaying, 0);
        // The failed start left the flag at 0, so this sends nothing and no error can be shown.
        MainModule::StopMusic();
        EXPECT_EQ(Mix_PlayingMusic(), 0);
    }
    fs::remove_all("m01.mid");
    EXPECT_TRUE(boxes_.empty());
}

// Two texts are expected, one for the stop and one for the close, since the first failure doesn't
// end the sequence.
TEST_F(Module, FailedStopAndCloseAreShownAndStillClear)
{
    // Playing as far as the module knows, but nothing open under the alias.
    MainModule::BgmPlaying = 1;
    MainModule::StopMusic();
    EXPECT_EQ(MainModule::BgmPlaying, 0);
    EXPECT_EQ(boxes_, (std::vector<std::string>(2, pg::MciErrorText(pg::MCIERR_NOT_OPEN))));
}

TEST_F(Module, MissingSoundResourceIsSilent)
{
    const QByteArray before = MainModule::SoundBuffer;
    MainModule::PlayResourceSound(9999);
    EXPECT_EQ(MainModule::SoundBuffer, before);
    EXPECT_EQ(Mix_Playing(0), 0);
}

TEST_F(Module, HitSoundIsHeardAndKeptAsTheLastSound)
{
    const QByteArray resource = pg::LoadResData(101, "CUSTOM");
    if (resource.isEmpty())
        GTEST_SKIP() << "the build carries no hit sound";
    // Emptied first, so the match below proves that this call filled it.
    MainModule::SoundBuffer.clear();
    const long long mark = out.Mark();
    MainModule::PlayResourceSound(101);
    EXPECT_EQ(MainModule::SoundBuffer, resource);
    ASSERT_TRUE(Rendered::WaitUntil([] { return Mix_Playing(0) == 0; }));
    // The channel can be idle before its last samples reach the file, so some more frames are
    // awaited.
    ASSERT_TRUE(out.WaitFrames(out.Mark(), 4096));
    EXPECT_GE(LoudSpan(out.From(mark), 300).first, 0) << "nothing heard";
    // A fresh copy each time, not the same array over again.
    const char* first = MainModule::SoundBuffer.constData();
    MainModule::PlayResourceSound(101);
    EXPECT_EQ(MainModule::SoundBuffer, resource);
    EXPECT_NE(MainModule::SoundBuffer.constData(), first);
}

} // namespace
