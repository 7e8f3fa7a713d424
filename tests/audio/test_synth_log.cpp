// The synthesiser's messages: the first of each kind, a count of the rest,
// and a standard error of a few lines whatever the tune.
#include "AudioTestSupport.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

extern char** environ;

using namespace audiotest;
namespace fs = std::filesystem;

namespace {

// Runs the tune tool with its standard error in a file; returns its status.
int RunTool(const std::vector<std::string>& args, const fs::path& err)
{
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(PG_TUNE_TOOL));
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, PG_TUNE_TOOL, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return -1;
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(SynthLog, AComplainingTuneLeavesAFewLines)
{
    const fs::path dir = fs::temp_directory_path() / ("pg_synthlog_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path tune = dir / "complaints.mid", err = dir / "err.txt";
    WriteFile(tune.string(), ComplaintTune());
    // Unpaced, five seconds render the whole tune several times over.
    ASSERT_EQ(RunTool({"play", tune.string(), "5"}, err), 0);
    std::ifstream f(err);
    std::stringstream text;
    text << f.rdbuf();
    const std::string s = text.str();
    // The first of the kind is shown, then how many more were left out.
    EXPECT_NE(s.find("fluidsynth: warning: Instrument not found"), std::string::npos) << s;
    std::smatch m;
    ASSERT_TRUE(std::regex_search(s, m, std::regex("fluidsynth: ([0-9]+) more messages like these left out")))
        << s;
    EXPECT_GT(std::stoll(m[1]), 1000) << "the tune made the synthesiser say little";
    EXPECT_LT(s.size(), 2000u) << s;
    EXPECT_LE(std::count(s.begin(), s.end(), '\n'), 12) << s;
    fs::remove_all(dir);
}

} // namespace
