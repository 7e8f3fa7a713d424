// The command-string device: commands, aliases and the files it refuses.
#include "AudioTestSupport.h"
#include "platform/MidiFile.h"
#include "platform/Winmm.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <set>

using namespace audiotest;
namespace fs = std::filesystem;

namespace {

unsigned Send(const std::string& command)
{
    return pg::mciSendStringA(command.c_str(), nullptr, 0, nullptr);
}

// A folder of music files, made current as the game's folder is.
class Mci : public ::testing::Test {
protected:
    // Runs once for the whole suite. The tests open files by bare name, so the folder has to be
    // current, and the process id in its name keeps parallel runs apart.
    static void SetUpTestSuite()
    {
        dir_ = fs::temp_directory_path() / ("pg_mci_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        previous_ = fs::current_path();
        fs::current_path(dir_);

        // 200 ms are 192 ticks, a two-byte delta of 81 40, so the track holds 16 bytes and the
        // file 14 + 8 + 16 = 38.
        const Bytes good = TinyMidi(200);
        WriteFile("good.mid", good);
        WriteFile("UPPER.MID", good);
        // The content is valid MIDI, so only the name can be the reason for refusing it.
        WriteFile("good.wav", good);
        WriteFile("empty.mid", {});
        Bytes noise(4096);
        // A fixed seed, so that the noise is the same in each run.
        std::mt19937 rng(7);
        for (auto& b : noise)
            b = uint8_t(rng());
        WriteFile("random.mid", noise);
        // Ten bytes end inside the 14-byte header.
        WriteFile("head.mid", Bytes(good.begin(), good.begin() + 10));
        // Cuts off the end-of-track event: the chunk announces 16 bytes and 13 are there.
        WriteFile("track.mid", Bytes(good.begin(), good.end() - 3));
        // A valid start and one track that fills the file past the bound.
        Bytes big = good;
        // One byte over the bound; resize fills the new part with zeros.
        big.resize(std::size_t(pg::kMaxMusicFileBytes) + 1);
        // The 22 bytes are the 14-byte file header and the 8-byte track header. The new length
        // goes big-endian into bytes 18 to 21, so that the track ends exactly where the file does.
        const uint32_t track = uint32_t(big.size() - 22);
        for (int i = 0; i < 4; ++i)
            big[18 + i] = uint8_t(track >> (8 * (3 - i)));
        // Shows that the structure is still valid, so that size alone is left as the reason to
        // refuse big.mid.
        ASSERT_TRUE(pg::IsStandardMidiFile(big.data(), big.size()));
        WriteFile("big.mid", big);
        fs::create_directory("dir.mid");
        // Opening a FIFO for reading normally blocks until a writer comes, so it has to be ruled
        // out before such an open or the test would hang.
        ASSERT_EQ(::mkfifo("fifo.mid", 0600), 0);
#ifdef PG_GAME_TUNE
        if (fs::exists(PG_GAME_TUNE))
            fs::copy_file(PG_GAME_TUNE, "m01.mid");
#endif
    }

    // The audio is left to the program's exit to close.
    static void TearDownTestSuite()
    {
        // Leaves the folder before it is deleted.
        fs::current_path(previous_);
        fs::remove_all(dir_);
    }

    static inline fs::path dir_, previous_;
};

// The rows share one device and depend on their order, since each finds the aliases that earlier
// rows left open. They also fix that aliases and commands ignore case, that one file may be open
// under two aliases, and that stopping twice is no error.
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
    // EXPECT rather than ASSERT, so one wrong row does not hide the results of those after it.
    for (const Row& r : rows)
        EXPECT_EQ(Send(r.command), r.result) << '"' << r.command << '"';
    EXPECT_EQ(pg::mciSendStringA(nullptr, nullptr, 0, nullptr), pg::MCIERR_UNKNOWN_COMMAND);
}

TEST_F(Mci, GameTuneOpensAndPlays)
{
    // The tune is copied in only when the build names one that exists.
    if (!fs::exists("m01.mid"))
        GTEST_SKIP() << "no m01.mid in the build folder";
    ASSERT_EQ(Send("open m01.mid alias QuenraBGM"), pg::MCI_OK);
    const Rendered out;
    // Marked before the play command, so that no early sound falls in front of the mark.
    const long long mark = out.Mark();
    ASSERT_EQ(Send("play QuenraBGM notify"), pg::MCI_OK);
    EXPECT_TRUE(out.WaitHeard(mark, 300)) << "the tune was not heard";
    EXPECT_EQ(Send("stop QuenraBGM"), pg::MCI_OK);
    EXPECT_EQ(Send("close QuenraBGM"), pg::MCI_OK);
}

TEST_F(Mci, OnlyExecuteShowsTheErrorText)
{
    std::vector<std::string> shown;
    // The callback refers to the local list, so it must not stay installed after this test.
    pg::SetMciErrorBox([&](const std::string& text) { shown.push_back(text); });
    // Starts out non-empty, to show that a failed command clears the caller's buffer.
    char buffer[8] = "x";
    EXPECT_EQ(pg::mciSendStringA("stop nobody", buffer, sizeof buffer, nullptr), pg::MCIERR_NOT_OPEN);
    EXPECT_STREQ(buffer, "");
    EXPECT_TRUE(shown.empty());
    EXPECT_FALSE(pg::mciExecute("stop nobody"));
    EXPECT_TRUE(pg::mciExecute("open good.mid alias e"));
    EXPECT_TRUE(pg::mciExecute("close e"));
    // Of the four calls only the failed mciExecute adds a text; the failed mciSendStringA and the
    // two successes add none.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], pg::MciErrorText(pg::MCIERR_NOT_OPEN));
    pg::SetMciErrorBox({});
}

TEST(MciErrorText, EveryErrorHasItsOwnText)
{
    std::set<std::string> texts;
    // Walks the codes as one unbroken range, so a new error belongs between these two ends, or the
    // upper end has to move.
    for (unsigned e = pg::MCIERR_UNKNOWN_COMMAND; e <= pg::MCIERR_PLAY_FAILED; ++e) {
        char buffer[128];
        ASSERT_TRUE(pg::mciGetErrorStringA(e, buffer, sizeof buffer)) << e;
        EXPECT_EQ(buffer, pg::MciErrorText(e));
        texts.insert(buffer);
    }
    // Two errors with the same text would leave the set smaller. The count equals the last code
    // only because the codes start at 1.
    EXPECT_EQ(texts.size(), std::size_t(pg::MCIERR_PLAY_FAILED));
    // Six bytes hold five characters and the terminator, so a longer text is cut and the call
    // still succeeds.
    char small[6];
    EXPECT_TRUE(pg::mciGetErrorStringA(pg::MCIERR_NOT_OPEN, small, sizeof small));
    EXPECT_STREQ(small, "No de");
    EXPECT_FALSE(pg::mciGetErrorStringA(999, small, sizeof small));
}

TEST(MidiStructure, HeaderAndChunks)
{
    const Bytes good = TinyMidi(200);
    // Copies the good file and overwrites bytes from offset at. The offsets used are 4 header
    // length, 8 format, 10 track count, 12 division and 18 track length, all big-endian. b.at
    // throws rather than write past the end.
    auto with = [&](std::size_t at, std::initializer_list<uint8_t> bytes) {
        Bytes b = good;
        for (uint8_t v : bytes)
            b.at(at++) = v;
        return b;
    };
    Bytes twoTracks = with(8, {0, 1, 0, 2}); // format 1 says 2 tracks, holds 1
    Bytes extraChunk = good;
    // A complete chunk: four tag bytes, a big-endian length of 2 and two bytes of content. It has
    // to be skipped, not refused.
    for (uint8_t c : {'X', 'F', 'I', 'R', '\0', '\0', '\0', '\2', '\1', '\2'})
        extraChunk.push_back(c);
    Bytes partialChunk = good;
    // Three bytes are too few for the 8-byte header of a chunk.
    for (uint8_t c : {'M', 'T', 'r'})
        partialChunk.push_back(c);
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
