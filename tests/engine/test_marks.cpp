// Hit marking by the shot and the bomb, and the round's end time and first
// time caption.

#include "EngineFakes.h"

using pg::kWindows;
using pgtest::EngineRig;

namespace {
using States = std::array<int16_t, kWindows>;
}

TEST(MarkHit, OnlyPeopleShowingAreMarked)
{
    struct Case {
        int16_t before, after;
        bool marked;
    } cases[] = {
        {0, 0, false},  {1, 15, true},  {2, 15, true},  {3, 15, true},  {5, 20, true},
        {6, 20, true},  {7, 20, true},  {15, 15, false}, {20, 20, false}, {11, 11, false},
        {12, 12, false}, {13, 13, false}, {14, 14, false}, {16, 16, false}, {17, 17, false},
        {18, 18, false}, {19, 19, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        EngineRig rig;
        rig.Place({0, 0, 0, 0, c.before}, {0, 0, 0, 0, -1});
        rig.engine.Score = 7;
        EXPECT_EQ(rig.engine.MarkHit(4), c.marked);
        EXPECT_EQ(rig.engine.WindowState[4], c.after);
        EXPECT_EQ(rig.engine.Direction[4], -1);
        EXPECT_EQ(rig.engine.Score, 7);
        EXPECT_EQ(rig.hitCounts, (std::array<int16_t, 2>{0, 0}));
        EXPECT_TRUE(rig.view.events.empty());
        // A second press before the tick finds the mark and does nothing.
        EXPECT_FALSE(rig.engine.MarkHit(4));
        EXPECT_EQ(rig.engine.WindowState[4], c.after);
    }
}

TEST(MarkHit, IndexOutsideTheWindowsMarksNothing)
{
    EngineRig rig;
    rig.Place({1, 1, 1, 1, 1, 1, 1, 1, 1});
    EXPECT_FALSE(rig.engine.MarkHit(-1));
    EXPECT_FALSE(rig.engine.MarkHit(kWindows));
    EXPECT_EQ(rig.engine.WindowState, (States{1, 1, 1, 1, 1, 1, 1, 1, 1}));
}

// The bomb: the marking on all nine windows; the next tick scores each mark
// once and leaves earlier marks and countdowns alone.
TEST(MarkHit, BombThenTickScoresEveryoneShowingOnce)
{
    EngineRig rig;
    rig.engine.EndTime = 130;
    rig.Place({3, 0, 1, 7, 15, 13, 20, 18, 0}, {1, 0, 1, 1, 1, 1, 1, 1, 0});
    int marked = 0;
    for (int i = 0; i < kWindows; ++i)
        marked += rig.engine.MarkHit(i);
    EXPECT_EQ(marked, 3);
    EXPECT_EQ(rig.engine.WindowState, (States{15, 0, 15, 20, 15, 13, 20, 18, 0}));
    rig.TickAt(110.0f);
    // Three enemies (one marked before the bomb), two civilians.
    EXPECT_EQ(rig.engine.Score, 3 * 10 - 2 * 30);
    EXPECT_EQ(rig.hitCounts, (std::array<int16_t, 2>{3, 2}));
    EXPECT_EQ(rig.view.Texts('s'), (std::vector<std::string>{"10", "20", "-10", "0", "-30"}));
    EXPECT_EQ(rig.engine.WindowState, (States{14, 0, 14, 19, 14, 12, 19, 17, 0}));
}

TEST(RoundStartTime, EndTimeRoundsOnceTiesToEvenAndFirstCaptionRoundsDown)
{
    struct Case {
        float reading;
        int32_t endTime;
        const char* caption; // second reading equal to the first
    } cases[] = {
        {100.5f, 130, "29"},
        {101.5f, 132, "30"},
        {100.51f, 131, "30"},
        {100.49f, 130, "29"},
        {86399.5f, 86430, "30"}, // just before midnight, on a clock that counts on
        {86400.5f, 86430, "29"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reading);
        const int32_t end = pg::RoundEndTime(c.reading);
        EXPECT_EQ(end, c.endTime);
        EXPECT_EQ(pg::NumberText(pg::SecondsLeft(end, c.reading)), c.caption);
    }
}

TEST(RoundNumbers, ScoreTextHasOnlyDigitsAndALeadingMinus)
{
    EXPECT_EQ(pg::NumberText(0), "0");
    EXPECT_EQ(pg::NumberText(-30), "-30");
    EXPECT_EQ(pg::NumberText(199999), "199999");
    EXPECT_EQ(pg::NumberText(INT32_MIN), "-2147483648");
}
