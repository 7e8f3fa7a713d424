// The tick: end test, the three readings, level and chances, the window
// steps with their draws, scoring and the order of the nine windows.

#include "EngineFakes.h"

#include <algorithm>
#include <cmath>

using pg::kWindows;
using pgtest::EngineRig;

namespace {

using States = std::array<int16_t, kWindows>;

double EnemyChance(int level) { return 0.015 * std::sqrt(3.0 * level); }
double CivilianChance(int level) { return 0.008 * std::sqrt(3.0 * level); }
double SinkChance(int level) { return 0.3 * std::sqrt(level / 2.0); }

// Just below a threshold: the strict comparison passes.
double Below(double chance) { return std::nextafter(chance, 0.0); }

enum class Probe { Enemy, Civilian, Sink };

// One tick with window 0 set up for the probe and the given draw; true when
// the window acted on it. The other windows are empty and draw 0.999.
bool Acts(Probe probe, int32_t endTime, std::array<float, 3> readings, double u)
{
    EngineRig rig;
    rig.engine.EndTime = endTime;
    rig.clock.Set({readings[0], readings[1], readings[2]});
    switch (probe) {
    case Probe::Enemy:
        rig.random.Set({u});
        rig.engine.Tick();
        return rig.engine.WindowState[0] == 1;
    case Probe::Civilian:
        rig.random.Set({0.999, u});
        rig.engine.Tick();
        return rig.engine.WindowState[0] == 5;
    case Probe::Sink:
        rig.Place({3}, {1});
        rig.random.Set({u});
        rig.engine.Tick();
        return rig.engine.WindowState[0] == 2;
    }
    return false;
}

// The level a tick used, pinned down by all three chances: each acts just
// below its threshold for that level and not at it.
void ExpectLevel(int32_t endTime, std::array<float, 3> readings, int level)
{
    const struct {
        Probe probe;
        double chance;
        const char* name;
    } probes[] = {
        {Probe::Enemy, EnemyChance(level), "enemy"},
        {Probe::Civilian, CivilianChance(level), "civilian"},
        {Probe::Sink, SinkChance(level), "sink"},
    };
    for (const auto& p : probes) {
        EXPECT_TRUE(Acts(p.probe, endTime, readings, Below(p.chance))) << p.name;
        EXPECT_FALSE(Acts(p.probe, endTime, readings, p.chance)) << p.name;
    }
}

} // namespace

TEST(TickEndTest, EqualityEndsTheRoundAndDoesNothingElse)
{
    struct Case {
        int32_t endTime;
        float reading;
    } cases[] = {{130, 130.0f}, {130, 131.5f}, {86420, 86420.0f}, {86405, 86405.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reading);
        EngineRig rig;
        rig.engine.EndTime = c.endTime;
        rig.view.timeCaption = "1";
        rig.Place({15, 20, 0, 3, 7, 1, 5, 12, 0}, {0, 0, 0, 1, 1, 1, 1, 0, 0});
        const States before = rig.engine.WindowState;
        rig.clock.Set({c.reading, 0.0f, 0.0f});
        rig.engine.Tick();
        EXPECT_EQ(rig.clock.taken, 1);
        EXPECT_EQ(rig.random.taken, 0);
        ASSERT_EQ(rig.view.events.size(), 1u);
        EXPECT_EQ(rig.view.events[0].kind, 'e');
        EXPECT_EQ(rig.engine.WindowState, before);
        EXPECT_EQ(rig.engine.Score, 0);
        EXPECT_EQ(rig.hitCounts, (std::array<int16_t, 2>{0, 0}));
        EXPECT_EQ(rig.view.timeCaption, "1");
    }
}

TEST(TickEndTest, JustBelowEndTimeIsAnOrdinaryTick)
{
    EngineRig rig;
    rig.engine.EndTime = 130;
    const float below = std::nextafter(130.0f, 0.0f);
    rig.clock.Set({below, below, below});
    rig.engine.Tick();
    EXPECT_EQ(rig.view.roundEnds, 0);
    EXPECT_EQ(rig.clock.taken, 3);
    EXPECT_EQ(rig.view.timeCaption, "0");
    EXPECT_EQ(rig.random.taken, 2 * kWindows); // nine empty windows, nobody came
}

TEST(TickReadings, CaptionFromSecondReadingLevelFromThird)
{
    // First reading 30 s before the end, second 19.75 s, third 5 s.
    const std::array<float, 3> readings{100.0f, 110.25f, 125.0f};
    EngineRig rig;
    rig.engine.EndTime = 130;
    rig.clock.Set({readings[0], readings[1], readings[2]});
    rig.engine.Tick();
    EXPECT_EQ(rig.view.timeCaption, "19");
    ExpectLevel(130, readings, 6);
}

TEST(TickReadings, TimeCaptionRoundsDown)
{
    struct Case {
        int32_t endTime;
        float reading;
        const char* caption;
    } cases[] = {
        {130, 100.01f, "29"}, // 29.99 s left
        {130, 100.0f, "30"},
        {130, 110.5f, "19"},  // 19.5 s left, level 4
        {130, 129.99f, "0"},
        {86410, 86380.0078125f, "29"}, // past midnight
    };
    for (const Case& c : cases) {
        EngineRig rig;
        rig.engine.EndTime = c.endTime;
        rig.TickAt(c.reading);
        EXPECT_EQ(rig.view.timeCaption, c.caption) << c.reading;
        EXPECT_EQ(rig.view.Count('t'), 1);
    }
}

TEST(TickLevel, BandsMeetAtHalvesTiesToEven)
{
    struct Case {
        float reading; // EndTime is 140 throughout
        int level;
    } cases[] = {
        {99.5f, 2},   // 40.5 s left (clock item at the start)
        {100.5f, 2},  // 39.5
        {100.51f, 3}, // 39.49
        {109.5f, 3},  // 30.5 rounds to 30
        {110.5f, 3},  // 29.5
        {110.51f, 4}, // 29.49
        {120.5f, 4},  // 19.5
        {120.51f, 5},
        {129.5f, 5},  // 10.5 rounds to 10
        {130.5f, 5},  // 9.5
        {130.51f, 6}, // 9.49
        {139.5f, 6},  // 0.5 rounds to 0
        {139.99f, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reading);
        ExpectLevel(140, {c.reading, c.reading, c.reading}, c.level);
    }
    {
        // The third reading already past the end: r = -1 truncates to 0.
        SCOPED_TRACE("third reading past the end");
        ExpectLevel(140, {139.9f, 139.9f, 140.75f}, 6);
    }
    SCOPED_TRACE("past midnight");
    ExpectLevel(86430, {86420.5f, 86420.5f, 86420.5f}, 5);
}

// The step of one window: window 0 under test, the others counting down a
// hit (no draws, no drawing) so only window 0 shows in the record.
TEST(TickWindowStep, EachStateFollowsTheTable)
{
    struct Case {
        int16_t state, dir;
        std::vector<double> draws;
        int16_t newState, newDir;
        int frame;     // drawn frame, -1 for none
        int drawsTaken;
        int32_t score; // from 0 with 10 points per enemy
    } cases[] = {
        {0, 0, {0.0}, 1, 1, 1, 1, 0},                 // enemy shows up
        {0, -1, {0.999, 0.0}, 5, 1, 5, 2, 0},         // civilian shows up
        {0, -1, {0.999, 0.999}, 0, -1, -1, 2, 0},     // nobody
        {1, 1, {}, 2, 1, 2, 0, 0},
        {2, 1, {}, 3, 1, 3, 0, 0},
        {2, -1, {}, 1, -1, 1, 0, 0},
        {1, -1, {}, 0, -1, 0, 0, 0},
        {5, 1, {}, 6, 1, 6, 0, 0},
        {6, 1, {}, 7, 1, 7, 0, 0},
        {6, -1, {}, 5, -1, 5, 0, 0},
        {5, -1, {}, 0, -1, 0, 0, 0},                  // through 4 to 0 at once
        {3, 1, {0.0}, 2, -1, 2, 1, 0},                // withdraws
        {3, 1, {0.999}, 3, 1, -1, 1, 0},              // stays
        {7, 1, {0.0}, 6, -1, 6, 1, 0},
        {7, 1, {0.999}, 7, 1, -1, 1, 0},
        {15, 1, {}, 14, 1, 4, 0, 10},
        {20, 1, {}, 19, 1, 8, 0, -30},
        {14, 1, {}, 13, 1, -1, 0, 0},
        {12, 1, {}, 11, 1, -1, 0, 0},
        {11, 1, {}, 0, 1, 0, 0, 0},
        {19, -1, {}, 18, -1, -1, 0, 0},
        {17, -1, {}, 16, -1, -1, 0, 0},
        {16, -1, {}, 0, -1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << c.state << " dir " << c.dir);
        EngineRig rig;
        rig.engine.EndTime = 130;
        rig.Place({c.state, 13, 13, 13, 13, 13, 13, 13, 13}, {c.dir});
        rig.random.draws.assign(c.draws.begin(), c.draws.end());
        rig.TickAt(110.0f); // level 4
        EXPECT_EQ(rig.engine.WindowState[0], c.newState);
        EXPECT_EQ(rig.engine.Direction[0], c.newDir);
        EXPECT_EQ(rig.random.taken, c.drawsTaken);
        EXPECT_EQ(rig.engine.Score, c.score);
        const int drawn = rig.view.Count('w');
        if (c.frame < 0) {
            EXPECT_EQ(drawn, 0);
        } else {
            ASSERT_EQ(drawn, 1);
            const auto& e = *std::find_if(rig.view.events.begin(), rig.view.events.end(),
                                          [](const auto& ev) { return ev.kind == 'w'; });
            EXPECT_EQ(e.index, 0);
            EXPECT_EQ(e.frame, c.frame);
        }
        if (c.score != 0) {
            EXPECT_EQ(rig.view.Texts('s'), std::vector<std::string>{pg::NumberText(c.score)});
        } else {
            EXPECT_EQ(rig.view.Count('s'), 0);
        }
    }
}

TEST(TickCap, EnemiesShowingBlockEveryArrivalAndStillCostTwoDraws)
{
    struct Case {
        float reading; // EndTime 130
        int enemies;   // windows 0.. in state 3, staying
        int civilians; // next windows in state 7, staying
        int16_t expected; // window 8 after the tick, given draws of 0
    } cases[] = {
        {110.0f, 2, 0, 1},  // level 4: two enemies let one more come
        {110.0f, 2, 5, 1},  // civilians do not count
        {110.0f, 3, 0, 0},  // level 4: three block enemies and civilians
        {100.0f, 3, 2, 0},  // level 3
        {90.0f, 3, 0, 0},   // level 2 (the clock item was used)
        {90.0f, 2, 0, 1},
        {115.0f, 3, 0, 1},  // level 5: the cap is 1 + sqrt(5)
        {115.0f, 4, 0, 0},
        {125.0f, 4, 4, 0},  // level 6
        {125.0f, 3, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.reading << " " << c.enemies << "+" << c.civilians);
        EngineRig rig;
        rig.engine.EndTime = 130;
        States states{};
        States dirs{};
        int w = 0;
        for (int k = 0; k < c.enemies; ++k, ++w)
            states[w] = 3, dirs[w] = 1;
        for (int k = 0; k < c.civilians; ++k, ++w)
            states[w] = 7, dirs[w] = 1;
        for (; w < kWindows - 1; ++w)
            states[w] = 13;
        rig.Place(states, dirs);
        const int staying = c.enemies + c.civilians;
        rig.random.draws.assign(static_cast<size_t>(staying), 0.999);
        rig.random.draws.push_back(0.0);
        rig.random.draws.push_back(0.0);
        rig.TickAt(c.reading);
        EXPECT_EQ(rig.engine.WindowState[8], c.expected);
        EXPECT_EQ(rig.random.taken, staying + (c.expected == 1 ? 1 : 2));
    }
}

TEST(TickCap, CivilianMayComeWhenTheEnemyDrawFails)
{
    EngineRig rig;
    rig.engine.EndTime = 130;
    rig.Place({3, 3, 7, 7, 7, 7, 13, 13, 0}, {1, 1, 1, 1, 1, 1, 0, 0, 0});
    rig.random.Set({0.999, 0.999, 0.999, 0.999, 0.999, 0.999, 0.999, 0.0});
    rig.TickAt(110.0f);
    EXPECT_EQ(rig.engine.WindowState[8], 5);
    EXPECT_EQ(rig.random.taken, 8);
}

TEST(TickOrder, LowerWindowsHaveMovedWhenLaterOnesCount)
{
    // Level 4, every arrival draw 0. Window 0 counts three enemies (1, 2, 3)
    // and is blocked; window 2 then leaves (1 -> 0), so window 4 finds two and
    // gets an enemy; that makes three again for windows 5 to 8.
    EngineRig rig;
    rig.engine.EndTime = 130;
    rig.Place({0, 3, 1, 3, 0, 0, 0, 0, 0}, {0, 1, -1, 1, 0, 0, 0, 0, 0});
    rig.random.Set({0.0, 0.0, /*w1*/ 0.999, /*w3*/ 0.999, /*w4*/ 0.0,
                    0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0});
    rig.TickAt(110.0f);
    EXPECT_EQ(rig.engine.WindowState, (States{0, 3, 0, 3, 1, 0, 0, 0, 0}));
    EXPECT_EQ(rig.random.taken, 13);

    // An arrival in window 2 counts against the cap for windows 3 to 8.
    EngineRig rig2;
    rig2.engine.EndTime = 130;
    rig2.Place({3, 3, 0, 0, 0, 0, 0, 0, 0}, {1, 1});
    rig2.random.Set({0.999, 0.999, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0});
    rig2.TickAt(110.0f);
    EXPECT_EQ(rig2.engine.WindowState, (States{3, 3, 1, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(rig2.random.taken, 2 + 1 + 6 * 2);
}

TEST(TickOrder, WindowEmptiedByATickStaysEmptyInThatTick)
{
    EngineRig rig;
    rig.engine.EndTime = 130;
    rig.Place({1, 11, 5, 16, 0, 0, 0, 0, 0}, {-1, 1, -1, 1});
    rig.TickAt(129.0f);
    EXPECT_EQ(rig.engine.WindowState[0], 0);
    EXPECT_EQ(rig.random.taken, 5 * 2); // only the five found empty drew
}

TEST(TickScoring, HitShowsItsFrameForFourIntervalsThenEmpties)
{
    struct Case {
        int16_t showing;
        int hitFrame;
        int32_t score;
        std::array<int16_t, 2> counts;
    } cases[] = {{2, 4, 10, {1, 0}}, {6, 8, -30, {0, 1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.showing);
        EngineRig rig;
        rig.engine.EndTime = 130;
        rig.Place({13, 13, 13, 13, c.showing, 13, 13, 13, 13}, {0, 0, 0, 0, 1});
        ASSERT_TRUE(rig.engine.MarkHit(4));
        EXPECT_EQ(rig.view.events.size(), 0u);
        EXPECT_EQ(rig.view.shown[4], c.showing); // still the person until the tick
        // Keep the other windows out of the way: countdowns, then empties
        // whose draws fail.
        std::vector<int> shown;
        for (int t = 0; t < 6; ++t) {
            rig.engine.WindowState[0] = rig.engine.WindowState[1] = 13;
            rig.TickAt(110.0f);
            shown.push_back(rig.view.shown[4]);
        }
        EXPECT_EQ(shown, (std::vector<int>{c.hitFrame, c.hitFrame, c.hitFrame, c.hitFrame, 0, 0}));
        EXPECT_EQ(rig.engine.Score, c.score);
        EXPECT_EQ(rig.hitCounts, c.counts);
        EXPECT_EQ(rig.view.Texts('s'), std::vector<std::string>{pg::NumberText(c.score)});
    }
}

TEST(TickScoring, TwoHitsInOneTickWriteTheScoreTwiceInWindowOrder)
{
    EngineRig rig;
    rig.engine.EndTime = 130;
    rig.Place({13, 13, 2, 13, 13, 13, 7, 13, 13}, {0, 0, 1, 0, 0, 0, 1});
    rig.engine.MarkHit(6);
    rig.engine.MarkHit(2);
    rig.TickAt(110.0f);
    std::vector<std::string> log;
    for (const auto& e : rig.view.events)
        if (e.kind == 's')
            log.push_back("score " + e.text);
        else if (e.kind == 'w')
            log.push_back("window " + std::to_string(e.index) + " " + std::to_string(e.frame));
    EXPECT_EQ(log, (std::vector<std::string>{"score 10", "window 2 4", "score -20", "window 6 8"}));
    EXPECT_EQ(rig.hitCounts, (std::array<int16_t, 2>{1, 1}));
}

TEST(TickScoring, BottleAfterTheMarkCountsFifteen)
{
    EngineRig rig;
    rig.engine.EndTime = 130;
    rig.Place({3}, {1});
    rig.engine.MarkHit(0);
    rig.engine.PointsPerEnemy = 15;
    rig.TickAt(110.0f);
    EXPECT_EQ(rig.engine.Score, 15);
    EXPECT_EQ(rig.view.scoreCaption, "15");
}

TEST(TickScoring, MarkAfterTheLastOrdinaryTickIsDropped)
{
    EngineRig rig;
    rig.engine.EndTime = 130;
    rig.view.onRoundEnd = [&] { rig.engine.ResetWindows(); }; // as the game's round end does
    rig.Place({2, 0, 6}, {1, 0, 1});
    rig.engine.MarkHit(0);
    rig.engine.MarkHit(2);
    rig.TickAt(130.0f);
    EXPECT_EQ(rig.view.roundEnds, 1);
    EXPECT_EQ(rig.engine.WindowState, States{});
    EXPECT_EQ(rig.engine.Score, 0);
    EXPECT_EQ(rig.hitCounts, (std::array<int16_t, 2>{0, 0}));
    EXPECT_EQ(rig.view.Count('s'), 0);
    EXPECT_EQ(rig.view.shown, (std::array<int, kWindows>{}));
}

TEST(TickClockItem, UsedPastEndTimeBeforeTheTickExtendsTheRound)
{
    EngineRig rig;
    rig.engine.EndTime = 130;
    rig.clock.Hold(130.25f); // the clock has passed the end...
    rig.engine.EndTime += 10; // ...and the clock item is used before the tick
    rig.engine.Tick();
    EXPECT_EQ(rig.view.roundEnds, 0);
    EXPECT_EQ(rig.view.timeCaption, "9");
    ExpectLevel(140, {130.25f, 130.25f, 130.25f}, 5); // 9.75 s rounds to 10
}

// The same round, started once at a small reading and once just before
// midnight on a clock that counts on, gives the same labels and windows.
TEST(TickMidnight, RoundSpanningMidnightRunsLikeAnyOther)
{
    auto play = [](float start) {
        EngineRig rig;
        uint32_t seed = 12345;
        rig.engine.EndTime = pg::RoundEndTime(start);
        std::vector<std::string> record;
        double now = start;
        int ticks = 0;
        while (rig.view.roundEnds == 0 && ticks < 1000) {
            for (int k = 0; k < 30; ++k) { // plenty of draws for one tick
                seed = seed * 1664525u + 1013904223u;
                rig.random.draws.push_back((seed >> 8) / 16777216.0);
            }
            rig.TickAt(static_cast<float>(now));
            now += 0.125; // exact at both magnitudes
            ++ticks;
            rig.random.draws.clear();
        }
        for (const auto& e : rig.view.events)
            record.push_back(std::string(1, e.kind) + std::to_string(e.index) + ":" +
                             std::to_string(e.frame) + ":" + e.text);
        return std::make_pair(ticks, record);
    };
    const auto [ticksLow, low] = play(390.25f);
    const auto [ticksMid, mid] = play(86390.25f);
    // EndTime 420: 238 ordinary ticks, then the one that reads 420.
    EXPECT_EQ(ticksLow, 239);
    EXPECT_EQ(ticksMid, ticksLow);
    EXPECT_EQ(mid, low);
}

TEST(Windows, ResetDrawsEveryWindowEmptyInOrderAndKeepsDirection)
{
    EngineRig rig;
    rig.Place({1, 15, 20, 11, 7, 0, 3, 5, 19}, {1, -1, 1, 0, -1, 0, 1, 1, -1});
    const States dirs = rig.engine.Direction;
    rig.engine.Score = 40;
    rig.engine.ResetWindows();
    ASSERT_EQ(rig.view.events.size(), static_cast<size_t>(kWindows));
    for (int i = 0; i < kWindows; ++i) {
        EXPECT_EQ(rig.view.events[static_cast<size_t>(i)].index, i);
        EXPECT_EQ(rig.view.events[static_cast<size_t>(i)].frame, 0);
    }
    EXPECT_EQ(rig.engine.WindowState, States{});
    EXPECT_EQ(rig.engine.Direction, dirs);
    EXPECT_EQ(rig.engine.Score, 40);
}

TEST(Windows, CountShowingCountsOnlyEnemiesNotHit)
{
    EngineRig rig;
    rig.Place({1, 2, 3, 5, 6, 7, 15, 14, 0});
    EXPECT_EQ(rig.engine.CountShowing(), 3);
    rig.Place({11, 12, 13, 16, 17, 18, 19, 20, 0});
    EXPECT_EQ(rig.engine.CountShowing(), 0);
}
