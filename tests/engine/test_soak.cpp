// A thousand rounds at the fast tick on a fake clock, with random shots,
// bombs and items used as the game uses them, checking the engine's bounds
// after every tick and the award after every round end.
// PIERGLOW_SOAK_SEED repeats a run; the seed is printed either way.

#include "game/engine/RoundEngine.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <sstream>

namespace {

// Drives a RoundEngine through whole rounds and checks it against a second tally kept alongside.
// SoakGame is the engine's view and also feeds it time and random numbers. For each tick
// PlayRound() lets the player act, advances the clock, copies the window states, clears the
// per-tick counters and calls Tick(); CheckAfterTick() then compares the result with the copy, or
// EndRound() closes the round. Icons won at a round end stay in visible_ for later rounds. A
// failure stops the run after the tick that showed it.
constexpr int kRounds = 1000;
constexpr double kFastTick = 0.010;
constexpr double kHandgunTick = 0.140;
constexpr int kWindows = pg::kWindows;

// The variable is read as decimal, and text that does not start with a number gives seed 0; when
// it is unset, the steady clock supplies the seed.
uint64_t SoakSeed()
{
    if (const char* s = std::getenv("PIERGLOW_SOAK_SEED"))
        return std::strtoull(s, nullptr, 10);
    return static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

// splitmix64: cheap enough to keep a few million ticks quick under the
// sanitizers, and good enough for draws and a player's whims.
class Draws {
public:
    explicit Draws(uint64_t seed) : x_(seed) {}
    uint64_t Next()
    {
        uint64_t z = (x_ += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }
    // Dropping 11 bits leaves 53, as many as a double holds exactly, so the largest result is 1 -
    // 2^-53 and 1 itself never comes up.
    double Uniform() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; } // [0, 1)
    int Below(int n) { return static_cast<int>(Next() % static_cast<uint64_t>(n)); }

private:
    uint64_t x_;
};

bool StoredBetweenTicks(int16_t s)
{
    // After a tick no mark is pending, so 15 and 20 cannot stand either.
    return (s >= 0 && s <= 3) || (s >= 5 && s <= 7) || (s >= 11 && s <= 14) || (s >= 16 && s <= 19);
}

class SoakGame : public pg::RoundView {
public:
    // The start time is drawn from player_, so it follows from the seed too and lies between 75600
    // and 76200 s.
    explicit SoakGame(uint64_t seed)
        : draws_(seed), player_(Draws(~seed).Next()) // two unrelated streams
    {
        // Start three hours before midnight: one round spans it, the rest run
        // on a clock past 86400.
        now_ = 86400.0 - 3.0 * 3600.0 + Uniform() * 600.0;
    }

    // What the tick asks of the window.
    void DrawWindow(int index, int frame) override
    {
        auto& shown = shown_.at(static_cast<size_t>(index));
        // Checked only during Tick(): ResetWindows() is called outside it and may redraw a window
        // that is already empty.
        if (inTick_ && shown == frame)
            Fail("a tick drew window ", index, " with the frame it already showed");
        shown = frame;
        ++windowDraws_;
    }
    void SetScoreCaption(const std::string& text) override
    {
        ++scoreCaptions_;
        scoreCaption_ = text;
    }
    void SetTimeCaption(const std::string&) override { ++timeCaptions_; }
    // Sets a flag only; PlayRound() calls EndRound() once Tick() has returned, so the engine is
    // not reset in the middle of its own tick.
    void RoundEnd() override { roundEnded_ = true; }

    void Run()
    {
        // The item-reveal code gives all four icons at the first round.
        visible_ = {true, true, true, true};
        for (int round = 0; round < kRounds && !::testing::Test::HasFailure(); ++round)
            PlayRound();
    }

    std::array<int, 5> bands{}; // round ends by band, top band first
    std::array<int, 4> itemsUsed{};
    int64_t ticks = 0;
    int64_t scored = 0;
    int spanningMidnight = 0;

private:
    // Records a failure without leaving the caller, so one tick can report several; PlayRound()
    // and Run() look for failures and stop.
    template <typename... T>
    void Fail(const T&... parts)
    {
        std::ostringstream msg;
        (msg << ... << parts);
        ADD_FAILURE() << msg.str() << " (tick " << ticks << ")";
    }

    double Uniform() { return player_.Uniform(); }
    int Window() { return player_.Below(kWindows); }

    // now_ is kept as a double because floats of this size lie 1/128 s apart, and adding 2
    // microseconds to one would change nothing. The engine gets the rounded value, and the first
    // reading of a tick is kept to check when the round ended.
    float Reading()
    {
        // Readings of one tick lie a few microseconds apart.
        now_ += 2e-6;
        const auto r = static_cast<float>(now_);
        if (readings_++ == 0)
            firstReading_ = r;
        return r;
    }

    // The end time comes from the clock: a start at 76000.25 gives 76030. The bottle's higher
    // points last one round, as PointsPerEnemy returns to 10 here.
    void StartRound()
    {
        engine_.ResetWindows();
        engine_.PointsPerEnemy = 10;
        engine_.Score = 0;
        hitCounts_ = {0, 0};
        const float start = Reading();
        engine_.EndTime = pg::RoundEndTime(start);
        engine_.Playing = -1;
        roundStart_ = start;
        lastScored_.fill(-100);
        shadowScore_ = 0;
    }

    // A shot, a bomb or an item between two ticks, as the player might.
    void PlayerActs()
    {
        if (Uniform() < aim_) {
            // A steady hand picks an enemy when one shows, else any window.
            int i = Window();
            if (Uniform() < skill_) {
                // Searches from i and wraps round: i = 7 tries 7, 8, 0, 1 and so on. With no enemy
                // showing, i stays and the shot may hit a civilian.
                for (int k = 0, j = i; k < kWindows; ++k, j = (j + 1) % kWindows) {
                    const int16_t s = engine_.WindowState[static_cast<size_t>(j)];
                    if (s >= 1 && s <= 3) {
                        i = j;
                        break;
                    }
                }
            }
            const int16_t s = engine_.WindowState[static_cast<size_t>(i)];
            const bool person = (s >= 1 && s <= 3) || (s >= 5 && s <= 7);
            if (engine_.MarkHit(i) != person)
                Fail("shot on state ", s, " answered wrongly");
        }
        if (Uniform() >= itemChance_)
            return;
        const int icon = player_.Below(4);
        if (!visible_[static_cast<size_t>(icon)])
            return;
        switch (icon) {
        case 0: interval_ = kHandgunTick; break;
        case 1: engine_.PointsPerEnemy = 15; break;
        case 2:
            // A window the shot above has just marked refuses a second mark, so bomb and shot
            // together still score it once.
            for (int i = 0; i < kWindows; ++i)
                engine_.MarkHit(i);
            break;
        case 3: engine_.EndTime += 10; break;
        }
        // A hidden icon cannot be used, so the clock's ten extra seconds come at most once a
        // round.
        visible_[static_cast<size_t>(icon)] = false;
        ++itemsUsed[static_cast<size_t>(icon)];
    }

    // before holds the states after the player's shots, so a 15 or 20 in it is a hit this tick had
    // to score.
    void CheckAfterTick(const std::array<int16_t, kWindows>& before, int drawsBefore)
    {
        int expectedDraws = 0;
        int enemies = 0, civilians = 0;
        for (int i = 0; i < kWindows; ++i) {
            const auto k = static_cast<size_t>(i);
            const int16_t s = engine_.WindowState[k];
            const int16_t d = engine_.Direction[k];
            if (!StoredBetweenTicks(s))
                Fail("window ", i, " holds state ", s);
            if (d < -1 || d > 1)
                Fail("window ", i, " has direction ", d);
            if (shown_[k] != pg::FrameOf(s))
                Fail("window ", i, " shows frame ", shown_[k], " in state ", s);
            // An empty window costs one draw if an enemy appears and two otherwise; states 3 and 7
            // cost one, the rest none. Nine empty windows that all stay empty make 18.
            if (before[k] == 0)
                expectedDraws += s == 1 ? 1 : 2;
            else if (before[k] == 3 || before[k] == 7)
                expectedDraws += 1;
            if (before[k] == 15 || before[k] == 20) {
                // ticks runs on across rounds: a hit at tick 100 allows the next at 106, not at
                // 105.
                if (ticks - lastScored_[k] < 6)
                    Fail("window ", i, " scored twice within six ticks");
                lastScored_[k] = ticks;
                (before[k] == 15 ? enemies : civilians) += 1;
            }
        }
        if (randomDraws_ - drawsBefore != expectedDraws)
            Fail("tick drew ", randomDraws_ - drawsBefore, " numbers, expected ", expectedDraws);
        if (timeCaptions_ != 1)
            Fail("time caption written ", timeCaptions_, " times");
        if (scoreCaptions_ != enemies + civilians)
            Fail("score caption written ", scoreCaptions_, " times for ", enemies + civilians, " hits");
        // Uses the points in force during the tick, as items act only between ticks: at 15 points,
        // two enemies and one civilian give 30 - 30 = 0.
        shadowScore_ += int64_t{engine_.PointsPerEnemy} * enemies - 30 * int64_t{civilians};
        shadowCounts_[0] += enemies;
        shadowCounts_[1] += civilians;
        scored += enemies + civilians;
        if (engine_.Score != shadowScore_)
            Fail("score ", engine_.Score, ", expected ", shadowScore_);
        // Without a hit the caption may still be last round's, since StartRound() sets Score
        // without writing a caption.
        if (scoreCaptions_ > 0 && scoreCaption_ != pg::NumberText(engine_.Score))
            Fail("score caption ", scoreCaption_, " for ", engine_.Score);
        if (hitCounts_[0] != shadowCounts_[0] || hitCounts_[1] != shadowCounts_[1])
            Fail("hit counts ", hitCounts_[0], "/", hitCounts_[1]);
        // About 4050 ticks fit in 40.5 s at 10 ms; nine windows scoring every sixth tick make 6075
        // hits, and 6075 * 30 = 182250 points, so both stay under their limits and the counts fit
        // in int16_t.
        if (hitCounts_[0] >= 6100 || hitCounts_[1] >= 6100 || std::abs(engine_.Score) > 200000)
            Fail("round values out of bounds");
    }

    void EndRound()
    {
        // As the game's round end: windows first, then the lines and award.
        engine_.ResetWindows();
        for (int16_t s : engine_.WindowState)
            if (s != 0)
                Fail("window not empty after the round end");
        // 30 s, up to 0.5 s from rounding the end time and 10 s from the clock item make 40.5; the
        // 0.15 covers the last tick, at most 0.14 s long.
        if (static_cast<double>(now_) - roundStart_ > 40.5 + 0.15)
            Fail("round lasted ", now_ - roundStart_, " s");
        if (roundStart_ < 86400.0 && now_ >= 86400.0)
            ++spanningMidnight;

        const int32_t score = engine_.Score;
        const pg::RoundEnding ending = pg::EndingFor(score, visible_);
        const int band = score >= 200 ? 0 : score >= 150 ? 1 : score >= 100 ? 2 : score >= 50 ? 3 : 4;
        ++bands[static_cast<size_t>(band)];
        if (ending.bandLines.empty() || ending.bandLines.size() > 2)
            Fail("band gave ", ending.bandLines.size(), " lines");
        // From 50 to 99 points the bottle is awarded without a line even if it already shows, so
        // this check stops at the third band.
        if (band <= 2 && ending.awardIcon >= 0 &&
            (visible_[static_cast<size_t>(ending.awardIcon)] || ending.awardLine.empty()))
            Fail("icon ", ending.awardIcon, " awarded while visible or without a line");
        if (band >= 3 && !ending.awardLine.empty())
            Fail("a line for an icon below 100 points");
        const auto prior = visible_;
        if (ending.awardIcon >= 0)
            visible_[static_cast<size_t>(ending.awardIcon)] = true;
        int newlyVisible = 0;
        for (size_t k = 0; k < 4; ++k) {
            newlyVisible += visible_[k] && !prior[k];
            if (prior[k] && !visible_[k])
                Fail("the round end hid an icon");
        }
        if (newlyVisible > 1)
            Fail(newlyVisible, " icons awarded at one round end");

        engine_.Playing = 0;
        // The game would go back to 100 ms here; the soak stays at the fast tick.
        interval_ = kFastTick;
        // A press between rounds finds nobody.
        if (engine_.MarkHit(Window()))
            Fail("a shot between rounds marked someone");
    }

    void PlayRound()
    {
        // Each round a different player: some shoot rarely, some often.
        aim_ = Uniform() * 0.08;
        skill_ = Uniform();
        itemChance_ = Uniform() * 0.004;
        shadowCounts_ = {0, 0};
        StartRound();
        roundEnded_ = false;
        while (!roundEnded_) {
            PlayerActs();
            now_ += interval_;
            const auto before = engine_.WindowState;
            const int drawsBefore = randomDraws_;
            timeCaptions_ = scoreCaptions_ = windowDraws_ = readings_ = 0;
            const int32_t endTime = engine_.EndTime;
            inTick_ = true;
            engine_.Tick();
            inTick_ = false;
            ++ticks;
            // The round must end on the first reading at or past EndTime, equality included: 76030
            // against 76030 ends it.
            if (roundEnded_ != (static_cast<double>(firstReading_) >= endTime))
                Fail("end test wrong at ", firstReading_, " against ", endTime);
            if (readings_ != (roundEnded_ ? 1 : 3))
                Fail(readings_, " clock readings in one tick");
            if (roundEnded_) {
                if (randomDraws_ != drawsBefore || timeCaptions_ || scoreCaptions_ || windowDraws_)
                    Fail("the ending tick did more than end the round");
                EndRound();
            } else {
                CheckAfterTick(before, drawsBefore);
            }
            if (::testing::Test::HasFailure())
                return;
        }
    }

    // draws_ serves the engine alone and player_ everything else, so the player's choices do not
    // use up the engine's numbers.
    Draws draws_;
    Draws player_;
    double now_ = 0.0;
    double interval_ = kFastTick;
    int randomDraws_ = 0;
    std::array<int16_t, 2> hitCounts_{};
    // The lambdas capture this, so a copied or moved SoakGame would still use the old object's
    // clock and numbers. The engine updates hitCounts_ in place.
    pg::RoundEngine engine_{*this, [this] { return Reading(); },
                            [this] {
                                ++randomDraws_;
                                return draws_.Uniform();
                            },
                            hitCounts_};

    std::array<int, kWindows> shown_{};
    std::array<bool, 4> visible_{};
    std::array<int64_t, kWindows> lastScored_{};
    std::array<int64_t, 2> shadowCounts_{};
    int64_t shadowScore_ = 0;
    double roundStart_ = 0.0;
    double aim_ = 0.0, skill_ = 0.0, itemChance_ = 0.0;
    bool inTick_ = false, roundEnded_ = false;
    int timeCaptions_ = 0, scoreCaptions_ = 0, windowDraws_ = 0, readings_ = 0;
    float firstReading_ = 0.0f;
    std::string scoreCaption_;
};

} // namespace

TEST(Soak, ThousandFastRoundsKeepTheBounds)
{
    const uint64_t seed = SoakSeed();
    std::printf("soak seed %llu (repeat with PIERGLOW_SOAK_SEED=%llu)\n",
                static_cast<unsigned long long>(seed), static_cast<unsigned long long>(seed));
    RecordProperty("seed", std::to_string(seed));
    SoakGame game(seed);
    game.Run();
    std::printf("ticks %lld, hits scored %lld, rounds over midnight %d\n",
                static_cast<long long>(game.ticks), static_cast<long long>(game.scored),
                game.spanningMidnight);
    std::printf("round ends by band (200+, 150+, 100+, 50+, below): %d %d %d %d %d\n",
                game.bands[0], game.bands[1], game.bands[2], game.bands[3], game.bands[4]);
    std::printf("items used (handgun, bottle, bomb, clock): %d %d %d %d\n", game.itemsUsed[0],
                game.itemsUsed[1], game.itemsUsed[2], game.itemsUsed[3]);
    // The run must have reached every band and used every item, or it
    // proved less than it claims.
    for (int n : game.bands)
        EXPECT_GT(n, 0);
    // A run cut short by an earlier failure can fail here as well.
    for (int n : game.itemsUsed)
        EXPECT_GT(n, 0);
}
