/*
 * Advances a round one timer event at a time and chooses the words and the award at its end. A
 * window's state is one number: 0 is empty, 1 to 3 a showing enemy, 5 to 7 a showing civilian, 15
 * and 20 a fresh hit, and 14 to 11 and 19 to 16 the wait before it empties. MarkHit only changes
 * the number; the next Tick scores and draws it. EndingFor depends on its arguments alone.
 */
#include "game/engine/RoundEngine.h"

#include <cmath>
#include <utility>

namespace pg {

// The view and the counts are kept by reference and must outlive the engine. Nothing is called on
// the view here, so it may still be under construction.
RoundEngine::RoundEngine(RoundView& view, Clock clock, Random random,
                         std::array<int16_t, 2>& hitCounts)
    : HitCounts(hitCounts), view_(view), clock_(std::move(clock)), random_(std::move(random))
{
}

void RoundEngine::ResetWindows()
{
    // Direction needs no reset, since Tick sets it to 1 whenever a window leaves state 0.
    for (int i = 0; i < kWindows; ++i) {
        view_.DrawWindow(i, 0);
        WindowState[i] = 0;
    }
}

int RoundEngine::CountShowing() const
{
    int n = 0;
    for (int16_t s : WindowState)
        if (s >= 1 && s <= 3)
            ++n;
    return n;
}

bool RoundEngine::MarkHit(int index)
{
    if (index < 0 || index >= kWindows)
        return false;
    int16_t& s = WindowState[index];
    // A window already hit holds 11 to 20 and matches neither range, so one target is not scored
    // twice.
    if (s >= 1 && s <= 3) {
        s = 15;
        return true;
    }
    if (s >= 5 && s <= 7) {
        s = 20;
        return true;
    }
    return false;
}

void RoundEngine::Tick()
{
    // Three separate readings: the end test, the time caption, the level.
    const float t1 = clock_();
    if (static_cast<double>(t1) >= static_cast<double>(EndTime)) {
        // RoundEnd resets the windows, so no window may be advanced after it.
        view_.RoundEnd();
        return;
    }

    const float t2 = clock_();
    view_.SetTimeCaption(NumberText(SecondsLeft(EndTime, t2)));

    const float t3 = clock_();
    const int level = DifficultyLevel(EndTime, t3);

    // With 30 s left the level is 3: enemies come with chance 0.015 * 3 = 0.045 and civilians with
    // 0.024 per empty window and tick. The cap is 1 + 1.73 = 2.73, so a third enemy may still
    // appear but not a fourth. A negative level would make the roots NaN.
    const double enemyChance = 0.015 * std::sqrt(3.0 * level);
    const double civilianChance = 0.008 * std::sqrt(3.0 * level);
    const double showingCap = 1.0 + std::sqrt(static_cast<double>(level));
    const double sinkChance = 0.3 * std::sqrt(level / 2.0);

    for (int i = 0; i < kWindows; ++i) {
        int16_t& state = WindowState[i];
        int16_t& dir = Direction[i];
        bool drawn = true;
        switch (state) {
        case 0: {
            // Draw first, then count; both tests always made, so the cap
            // alone never saves a draw.
            const double u1 = random_();
            // Counted afresh for each window, so an enemy raised earlier in this same loop already
            // counts against the cap.
            const int showing1 = CountShowing();
            if (u1 < enemyChance && showing1 < showingCap) {
                dir = 1;
                state = 1;
                break;
            }
            const double u2 = random_();
            // Civilians obey the cap but do not fill it, as CountShowing sees only states 1 to 3.
            const int showing2 = CountShowing();
            if (u2 < civilianChance && showing2 < showingCap) {
                dir = 1;
                state = 5;
                break;
            }
            drawn = false;
            break;
        }
        case 1:
        case 2:
        case 5:
        case 6:
            // Rising runs 1, 2, 3 or 5, 6, 7 and sinking runs back. An enemy sinks from 1 straight
            // to 0, a civilian from 5 to 4, which has to be turned into 0.
            state = static_cast<int16_t>(state + dir);
            if (state == 4) // a civilian leaving through the bottom
                state = 0;
            break;
        case 3:
        case 7:
            // A figure at the top stays until a draw falls below sinkChance, then sinks for good.
            if (random_() < sinkChance) {
                dir = -1;
                state = static_cast<int16_t>(state + dir);
            } else {
                drawn = false;
            }
            break;
        case 15:
            // The points are read when scoring, not when the shot lands. State 14 is drawn once
            // and its picture stays through 13, 12 and 11; the fifth tick, counting this one,
            // empties the window.
            Score += PointsPerEnemy;
            ++HitCounts[0];
            view_.SetScoreCaption(NumberText(Score));
            state = 14;
            break;
        case 20:
            Score -= 30;
            ++HitCounts[1];
            view_.SetScoreCaption(NumberText(Score));
            state = 19;
            break;
        case 11:
        case 16:
            state = 0;
            break;
        case 12:
        case 13:
        case 14:
        case 17:
        case 18:
        case 19:
            state = static_cast<int16_t>(state - 1);
            drawn = false;
            break;
        default: // no other code is ever stored
            drawn = false;
            break;
        }
        if (drawn)
            view_.DrawWindow(i, FrameOf(state));
    }
}

namespace {

struct Band {
    int32_t atLeast;
    std::vector<std::string> lines;
    std::vector<int> tried; // icons, in the order they are looked for
};

const std::string& ItemLine(int icon)
{
    static const std::array<std::string, 4> lines = {
        "･･･ハンドガンを落としちまった", // Image1, handgun
        "･･･全部飲んどけばよかったぜ",   // Image2, bottle
        "･･･爆弾を忘れちまった！",       // Image3, bomb
        "･･･時計がないぞ！",             // Image4, clock
    };
    return lines[static_cast<size_t>(icon)];
}

} // namespace

RoundEnding EndingFor(int32_t score, const std::array<bool, 4>& visible)
{
    // Ordered from the highest band down, as the first that fits wins. A score of 160 takes the
    // 150 band; if icon 3 is visible and icon 2 hidden, icon 2 is awarded. If every icon tried is
    // visible, awardIcon stays -1.
    static const std::array<Band, 3> upper = {{
        {200, {"強すぎる！逃げるぞ！"}, {0, 3, 2, 1}},
        {150, {"くそ！逃げるぞ"}, {3, 2, 1}},
        {100, {"くっ、覚えとけよ！"}, {2, 1}},
    }};

    RoundEnding ending;
    for (const Band& band : upper) {
        if (score < band.atLeast)
            continue;
        ending.bandLines = band.lines;
        for (int icon : band.tried) {
            if (!visible[static_cast<size_t>(icon)]) {
                ending.awardIcon = icon;
                ending.awardLine = ItemLine(icon);
                break;
            }
        }
        return ending;
    }
    if (score >= 50) {
        ending.bandLines = {"口ほどにもねぇぜ！", "てめぇは外で飲んでやがれ！"};
        // The bottle is handed out without a look at it and without a line.
        ending.awardIcon = 1;
        return ending;
    }
    // Reached below 50, negative scores included: a line but no award.
    ending.bandLines = {"出直して来な！"};
    return ending;
}

} // namespace pg
