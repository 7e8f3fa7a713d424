// The command-string device: commands, aliases and the files it refuses.
#include "AudioTestSupport.h"
#include "platform/MidiFile.h"
#include "platform/Winmm.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <thread>

using namespace audiotest;
namespace fs = std::filesystem;

namespace {

// Drives the string commands for music from open to close and checks the code that comes back,
// then checks the two judges of a MIDI file, one for structure and one for playing load. The Mci
// tests share a folder of good and broken files that is made the current one, so commands can name
// files without a path. They also share the device's open aliases, so one command's answer depends
// on those sent before it. The structure and load tests need no folder or device, since they pass
// byte arrays straight to the checks.
unsigned Send(const std::string& command)
{
    return pg::mciSendStringA(command.c_str(), nullptr, 0, nullptr);
}

// A folder of music files, made current as the game's folder is.
class Mci : public ::testing::Test {
protected:
    // Runs once for the suite. The folder is made current before the files are written, because
    // the writes and the commands both use bare names. The process id in its name keeps test
    // programs that run side by side apart.
    static void SetUpTestSuite()
    {
        dir_ = fs::temp_directory_path() / ("pg_mci_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        previous_ = fs::current_path();
        fs::current_path(dir_);

        const Bytes good = TinyMidi(200);
        WriteFile("good.mid", good);
        WriteFile("UPPER.MID", good);
        // Holds the same bytes as good.mid, so a refusal can only come from the file's name.
        WriteFile("good.wav", good);
        WriteFile("empty.mid", {});
        Bytes noise(4096);
        // The fixed seed gives the same noise on each run, so a failure can be repeated.
        std::mt19937 rng(7);
        for (auto& b : noise)
            b = uint8_t(rng());
        WriteFile("random.mid", noise);
        // Ten bytes end inside the 14-byte header, while track.mid below keeps its header but
        // lacks the last three bytes its track length promises.
        WriteFile("head.mid", Bytes(good.begin(), good.begin() + 10));
        WriteFile("track.mid", Bytes(good.begin(), good.end() - 3));
        // A valid start and one track that fills the file past the bound.
        Bytes big = good;
        big.resize(std::size_t(pg::kMaxMusicFileBytes) + 1);
        // The track's data starts at byte 22, after the 14-byte header and the 8-byte chunk
        // header, and its length sits big-endian at bytes 18 to 21. A file of 1000 bytes would
        // give 978, stored as 00 00 03 D2.
        const uint32_t track = uint32_t(big.size() - 22);
        for (int i = 0; i < 4; ++i)
            big[18 + i] = uint8_t(track >> (8 * (3 - i)));
        // Proves the structure is sound, so that the refusal of big.mid can only be due to its
        // size.
        ASSERT_TRUE(pg::IsStandardMidiFile(big.data(), big.size()));
        WriteFile("big.mid", big);
        fs::create_directory("dir.mid");
        // A pipe with no writer blocks a plain open for reading, so a player that opened it
        // without looking at its kind first would hang the test here.
        ASSERT_EQ(::mkfifo("fifo.mid", 0600), 0);
#ifdef PG_GAME_TUNE
        if (fs::exists(PG_GAME_TUNE))
            fs::copy_file(PG_GAME_TUNE, "m01.mid");
#endif
    }

    // The audio is left to the program's exit to close.
    static void TearDownTestSuite()
    {
        // Leaves the folder before it is removed, so the process is not left with a current folder
        // that no longer exists.
        fs::current_path(previous_);
        fs::remove_all(dir_);
    }

    static inline fs::path dir_, previous_;
};

// The rows form one running session and can't be reordered: each result depends on the aliases
// that earlier rows opened or closed. They show that aliases ignore case, that two aliases can
// hold the same file, that a second stop succeeds, and that a second close fails because the first
// one freed the alias. A new row must leave the aliases as the next rows expect them.
TEST_F(Mci, CommandsInOrder)
{
    struct Row {
        const char* command;
        unsigned result;
    } rows[] = {
        // files that never reach the sequencer
        {"open missing.mid alias a", pg::MCIERR_FILE_NOT_FOUND},
        {"open dir.mid alias a", pg::MCIERR_FILE_NOT_FOUND},
        {"open fifo.mid alias a", pg::MCIERR_FILE_NOT_FOUND},
        {"open empty.mid alias a", pg::MCIERR_INVALID_MIDI},
        {"open random.mid alias a", pg::MCIERR_INVALID_MIDI},
        {"open head.mid alias a", pg::MCIERR_INVALID_MIDI},
        {"open track.mid alias a", pg::MCIERR_INVALID_MIDI},
        {"open big.mid alias a", pg::MCIERR_INVALID_MIDI},
        {"open good.wav alias a", pg::MCIERR_UNKNOWN_DEVICE_TYPE},
        // none of them took the alias
        {"play a", pg::MCIERR_NOT_OPEN},
        {"open good.mid alias a", pg::MCI_OK},
        {"open good.mid alias A", pg::MCIERR_ALIAS_IN_USE},
        {"open good.mid alias b", pg::MCI_OK},
        {"play a notify", pg::MCI_OK},
        {"play b", pg::MCI_OK},
        {"play a", pg::MCI_OK},
        {"play a wait", pg::MCIERR_UNKNOWN_COMMAND},
        {"stop a", pg::MCI_OK},
        {"stop a", pg::MCI_OK},
        {"stop nobody", pg::MCIERR_NOT_OPEN},
        {"close nobody", pg::MCIERR_NOT_OPEN},
        {"close a", pg::MCI_OK},
        {"close a", pg::MCIERR_NOT_OPEN},
        {"stop a", pg::MCIERR_NOT_OPEN},
        {"open good.mid alias a", pg::MCI_OK},
        {"CLOSE A", pg::MCI_OK},
        {"close b", pg::MCI_OK},
        {"OPEN UPPER.MID ALIAS c", pg::MCI_OK},
        {"  play   c  ", pg::MCI_OK},
        {"close c", pg::MCI_OK},
        // what is no command of ours
        {"", pg::MCIERR_UNKNOWN_COMMAND},
        {"open good.mid", pg::MCIERR_UNKNOWN_COMMAND},
        {"open good.mid alias", pg::MCIERR_UNKNOWN_COMMAND},
        {"open good.mid as x", pg::MCIERR_UNKNOWN_COMMAND},
        {"seek a to start", pg::MCIERR_UNKNOWN_COMMAND},
        {"close", pg::MCIERR_UNKNOWN_COMMAND},
        // left open and playing: the program's exit closes it
        {"open good.mid alias left", pg::MCI_OK},
        {"play left", pg::MCI_OK},
    };
    for (const Row& r : rows)
        EXPECT_EQ(Send(r.command), r.result) << '"' << r.command << '"';
    // A null command is answered like an empty one.
    EXPECT_EQ(pg::mciSendStringA(nullptr, nullptr, 0, nullptr), pg::MCIERR_UNKNOWN_COMMAND);
}

TEST_F(Mci, GameTuneOpensAndPlays)
{
    if (!fs::exists("m01.mid"))
        GTEST_SKIP() << "no m01.mid in the build folder";
    ASSERT_EQ(Send("open m01.mid alias QuenraBGM"), pg::MCI_OK);
    const Rendered out;
    // Taken before the play, so that only sound rendered from here on can satisfy the wait.
    const long long mark = out.Mark();
    ASSERT_EQ(Send("play QuenraBGM notify"), pg::MCI_OK);
    EXPECT_TRUE(out.WaitHeard(mark, 300)) << "the tune was not heard";
    EXPECT_EQ(Send("stop QuenraBGM"), pg::MCI_OK);
    EXPECT_EQ(Send("close QuenraBGM"), pg::MCI_OK);
}

// Whatever a tune holds, every command comes back at once: the ones the
// player could not keep up with are refused at the open, and the busiest it
// can keep up with leaves the sound and music calls as quick as ever.
TEST_F(Mci, NoTuneHoldsTheCaller)
{
    using Clock = std::chrono::steady_clock;
    // Uses the steady clock, which a change of the system time can't move.
    auto msSince = [](Clock::time_point t) {
        return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
    };
    // Each of these is refused with the same code as a broken file, though the fault lies in how
    // much work the tune asks for.
    struct Row {
        const char* file;
        Bytes bytes;
    } refused[] = {
        {"dense.mid", DenseTune(std::size_t(pg::kMaxMusicFileBytes) - 64)},
        {"dense_small.mid", DenseTune(8192)},
        {"trap.mid", TempoTrapTune()},
        {"resets.mid", ResetFloodTune()},
    };
    for (const Row& r : refused) {
        WriteFile(r.file, r.bytes);
        const auto t = Clock::now();
        EXPECT_EQ(Send(std::string("open ") + r.file + " alias hostile"), pg::MCIERR_INVALID_MIDI) << r.file;
        // Reading and stepping through 4 MiB is all an open costs here.
        EXPECT_LT(msSince(t), 2000.0) << r.file;
        // A refused open must not leave its alias behind, or the next row's open would meet an
        // alias in use.
        EXPECT_EQ(Send("close hostile"), pg::MCIERR_NOT_OPEN);
    }

    WriteFile("busy.mid", BusyTune());
    ASSERT_EQ(Send("open busy.mid alias busy"), pg::MCI_OK);
    ASSERT_EQ(Send("play busy"), pg::MCI_OK);
    const Bytes wave = Level(5000, 2000);
    double slowest = 0;
    const char* slowestCommand = "";
    // The commands go round in threes: sound, stop, play. The tune is started before the loop, so
    // the sound at turns 0, 3, 6 and so on comes while it plays, and the stop that follows
    // interrupts it. With a pause of 7 ms a turn, two seconds hold fewer than 300 turns.
    const auto end = Clock::now() + std::chrono::seconds(2);
    for (int i = 0; Clock::now() < end; ++i) {
        const char* command = i % 3 == 0 ? "sound" : i % 3 == 1 ? "stop busy" : "play busy";
        const auto t = Clock::now();
        if (i % 3 == 0)
            EXPECT_EQ(pg::sndPlaySoundA(wave.data(), pg::SND_ASYNC | pg::SND_NODEFAULT | pg::SND_MEMORY), 1);
        else
            EXPECT_EQ(Send(command), pg::MCI_OK) << command;
        const double took = msSince(t);
        // Keeps the worst time together with its command, so a failure names the call that was
        // slow.
        if (took > slowest)
            slowest = took, slowestCommand = command;
        std::this_thread::sleep_for(std::chrono::milliseconds(7));
    }
    const auto t = Clock::now();
    EXPECT_EQ(Send("close busy"), pg::MCI_OK);
    std::printf("slowest command with the busiest tune: %s, %.2f ms; close %.2f ms\n", slowestCommand, slowest,
                msSince(t));
    // Generous for a loaded machine; one buffer's work is a few milliseconds.
    EXPECT_LT(slowest, 250.0) << slowestCommand;
}

// Both routes fail on the same command, but only mciExecute hands the text to the error box. Three
// calls to it, one of them failing, must therefore leave exactly one text.
TEST_F(Mci, OnlyExecuteShowsTheErrorText)
{
    std::vector<std::string> shown;
    pg::SetMciErrorBox([&](const std::string& text) { shown.push_back(text); });
    // Starts with a character in it, so finding it empty later proves that the call cleared it
    // even though the command failed.
    char buffer[8] = "x";
    EXPECT_EQ(pg::mciSendStringA("stop nobody", buffer, sizeof buffer, nullptr), pg::MCIERR_NOT_OPEN);
    EXPECT_STREQ(buffer, "");
    EXPECT_TRUE(shown.empty());
    EXPECT_FALSE(pg::mciExecute("stop nobody"));
    EXPECT_TRUE(pg::mciExecute("open good.mid alias e"));
    EXPECT_TRUE(pg::mciExecute("close e"));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], pg::MciErrorText(pg::MCIERR_NOT_OPEN));
    // The handler refers to the local list, so it must be taken off before the test returns.
    pg::SetMciErrorBox({});
}

// The set drops duplicates, so its size counts distinct texts. Comparing that with the last code
// works because the codes run from 1 without gaps. A new code outside the loop's range would not
// be covered.
TEST(MciErrorText, EveryErrorHasItsOwnText)
{
    std::set<std::string> texts;
    for (unsigned e = pg::MCIERR_UNKNOWN_COMMAND; e <= pg::MCIERR_PLAY_FAILED; ++e) {
        char buffer[128];
        ASSERT_TRUE(pg::mciGetErrorStringA(e, buffer, sizeof buffer)) << e;
        EXPECT_EQ(buffer, pg::MciErrorText(e));
        texts.insert(buffer);
    }
    EXPECT_EQ(texts.size(), std::size_t(pg::MCIERR_PLAY_FAILED));
    // Room for five characters and the terminator: a longer text is cut to fit and the call still
    // succeeds.
    char small[6];
    EXPECT_TRUE(pg::mciGetErrorStringA(pg::MCIERR_NOT_OPEN, small, sizeof small));
    EXPECT_STREQ(small, "No de");
    EXPECT_FALSE(pg::mciGetErrorStringA(999, small, sizeof small));
}

TEST(MidiStructure, HeaderAndChunks)
{
    const Bytes good = TinyMidi(200);
    // Returns a changed copy and leaves the good file alone, so the rows don't affect each other.
    // The offsets used are 4 for the header length, 8 for the format, 10 for the track count, 12
    // for the division and 18 for the track length.
    auto with = [&](std::size_t at, std::initializer_list<uint8_t> bytes) {
        Bytes b = good;
        for (uint8_t v : bytes)
            b.at(at++) = v;
        return b;
    };
    Bytes twoTracks = with(8, {0, 1, 0, 2}); // format 1 says 2 tracks, holds 1
    // A complete chunk with an unfamiliar name, a length of 2 and two bytes of data, which must be
    // stepped over.
    Bytes extraChunk = good;
    for (uint8_t c : {'X', 'F', 'I', 'R', '\0', '\0', '\0', '\2', '\1', '\2'})
        extraChunk.push_back(c);
    Bytes partialChunk = good;
    for (uint8_t c : {'M', 'T', 'r'})
        partialChunk.push_back(c);
    // Each bad row differs from the good file in one place. The track length 0xFFFFFFF0 is chosen
    // near the top of 32 bits: added to the data's offset of 22 it would wrap round to 6 and look
    // as if it fitted, so the bound must not be checked with such a sum.
    struct Row {
        const char* name;
        Bytes bytes;
        bool valid;
    } rows[] = {
        {"good", good, true},
        {"format 1, one track", with(8, {0, 1}), true},
        {"unknown chunk after the track", extraChunk, true},
        {"header length 7", with(4, {0, 0, 0, 7}), false},
        {"format 3", with(8, {0, 3}), false},
        {"format 0 with two tracks", with(10, {0, 2}), false},
        {"no tracks", with(10, {0, 0}), false},
        {"SMPTE division", with(12, {0xE7, 0x28}), false},
        {"zero division", with(12, {0, 0}), false},
        {"fewer tracks than announced", twoTracks, false},
        {"track length past the end", with(18, {0xFF, 0xFF, 0xFF, 0xF0}), false},
        {"part of a chunk header at the end", partialChunk, false},
        {"RIFF in place of MThd", with(0, {'R', 'I', 'F', 'F'}), false},
    };
    for (const Row& r : rows)
        EXPECT_EQ(pg::IsStandardMidiFile(r.bytes.data(), r.bytes.size()), r.valid) << r.name;
    EXPECT_FALSE(pg::IsStandardMidiFile(nullptr, 0));
}

} // namespace

namespace {

// At 44100 frames a second a buffer of 512 frames lasts about 11.6 ms, the span in which events
// are counted together.
pg::MidiLoad Load(const Bytes& b) { return pg::MeasureMidiFile(b.data(), b.size(), 44100, 512); }

TEST(MidiLoad, GameTunePassesWithRoom)
{
#ifdef PG_GAME_TUNE
    std::ifstream f(PG_GAME_TUNE, std::ios::binary);
    if (!f)
        GTEST_SKIP() << "no m01.mid in the build folder";
    const Bytes tune((std::istreambuf_iterator<char>(f)), {});
    const pg::MidiLoad load = Load(tune);
    std::printf("game tune: %lld events, at most %lld in one buffer\n", load.events, load.busiestBuffer);
    // The counts below mean something only if the whole file could be read.
    ASSERT_TRUE(load.readable);
    EXPECT_GT(load.busiestBuffer, 0);
    // Asks for more than a pass: at most a quarter of the events allowed in one buffer, and at
    // most a tenth of those allowed in all.
    EXPECT_LE(load.busiestBuffer * 4, pg::kMaxEventsPerBuffer);
    EXPECT_LE(load.events * 10, pg::kMaxMidiEvents);
#else
    GTEST_SKIP() << "built without the game's tune";
#endif
}

TEST(MidiLoad, WhatThePlayerCannotKeepUpWithIsRefused)
{
    const Bytes tiny = TinyMidi(200);
    // One event a quarter: many in all, few at a time.
    Bytes calm;
    // The delta 0x83 0x60 is 3 * 128 + 96 = 480 ticks. Each event is five bytes, so the track
    // comes to 200,000 bytes.
    for (int i = 0; i < 40000; ++i)
        calm.insert(calm.end(), {0x83, 0x60, uint8_t(0x90 | (i % 16)), uint8_t(40 + i % 40), uint8_t(i % 2 ? 0 : 90)});
    // Events past the end of track are never read.
    Bytes afterEnd = tiny;
    afterEnd.resize(afterEnd.size() + 30000, 0x00);
    // The track length is rewritten to take in the added zeros. Left outside the chunk, they would
    // be judged as further chunks and not as data after the end of the track.
    const uint32_t length = uint32_t(afterEnd.size() - 22);
    for (int i = 0; i < 4; ++i)
        afterEnd[18 + i] = uint8_t(length >> (8 * (3 - i)));
    auto track = [](Bytes events) { return Smf({std::move(events)}); };
    // Tempo 07 A1 20 is 500,000 microseconds a quarter. The row with tempo 0 must be accepted, so
    // a quarter that takes no time has to be handled; its later notes also reuse the first one's
    // status byte. The five-byte delta is one byte longer than the format allows.
    struct Row {
        const char* name;
        Bytes bytes;
        bool playable;
    } rows[] = {
        {"one note", tiny, true},
        {"calm and long", track(calm), true},
        {"as busy as allowed", BusyTune(), true},
        {"data after the end of track", afterEnd, true},
        {"two tracks, tempo in the first", Smf({Bytes{0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20}, Bytes{0x00, 0x90, 60, 90, 0x60, 0x80, 60, 0}}), true},
        {"dense, the largest file", DenseTune(std::size_t(pg::kMaxMusicFileBytes) - 64), false},
        {"dense, small", DenseTune(4096), false},
        {"fast tempo, then slow", TempoTrapTune(), false},
        {"a hundred resets at once", ResetFloodTune(), false},
        {"tempo 0", track({0x00, 0xFF, 0x51, 0x03, 0, 0, 0, 0x00, 0x90, 60, 90, 0x01, 61, 90, 0x01, 62, 90, 0x01, 63, 90}), true},
        // what the player cannot read
        {"running status with no status", track({0x00, 60, 90}), false},
        {"an event past its chunk", track({0x00, 0x90, 60, 90, 0x00, 0x90, 61}), false},
        {"a delta of five bytes", track({0x81, 0x81, 0x81, 0x81, 0x01, 0x90, 60, 90}), false},
        {"a tempo of two bytes", track({0x00, 0xFF, 0x51, 0x02, 0x07, 0xA1}), false},
        {"a system message", track({0x00, 0xF8}), false},
        {"a meta event longer than its chunk", track({0x00, 0xFF, 0x01, 0x7F, 'a'}), false},
    };
    for (const Row& r : rows) {
        const pg::MidiLoad load = Load(r.bytes);
        // The verdict uses the same rate and buffer size as Load, so the counts printed on a
        // failure are the ones behind it.
        EXPECT_EQ(pg::IsPlayableInRealTime(r.bytes.data(), r.bytes.size(), 44100, 512), r.playable)
            << r.name << ": readable " << load.readable << ", " << load.events << " events, "
            << load.busiestBuffer << " in one buffer";
    }
    // How near the bound the busy one comes, and how far past it the others go.
    EXPECT_GT(Load(BusyTune()).busiestBuffer, pg::kMaxEventsPerBuffer / 2);
    // The two refusals rest on different bounds: the trap packs too much into one buffer, while
    // the largest dense file also exceeds the total.
    EXPECT_GT(Load(TempoTrapTune()).busiestBuffer, 10000);
    EXPECT_GT(Load(DenseTune(std::size_t(pg::kMaxMusicFileBytes) - 64)).events, pg::kMaxMidiEvents);
}

} // namespace
