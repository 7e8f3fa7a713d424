#pragma once
// The round engine: the nine windows, the round fields and the tick.
// No toolkit in here: the clock and the random draws come from outside,
// and what is to be drawn goes out through RoundView.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace pg {

constexpr int kWindows = 9;

// What a tick asks of the game window.
class RoundView {
public:
    virtual ~RoundView() = default;
    // imgHole(index) takes the picture of imgOrg(frame).
    virtual void DrawWindow(int index, int frame) = 0;
    virtual void SetScoreCaption(const std::string& text) = 0;
    virtual void SetTimeCaption(const std::string& text) = 0;
    // The tick found the round clock at or past EndTime.
    virtual void RoundEnd() = 0;
};

// Frame of imgOrg that shows a state: s for 0..7, 4 for 8..15, 8 for 16..20.
int FrameOf(int16_t state);
// Decimal digits, a leading '-' when negative, nothing else.
std::string NumberText(int32_t value);
// reading + 30 s, summed in double and rounded once, ties to even.
int32_t RoundEndTime(float reading);
// floor(endTime - reading), the whole seconds a label shows.
int32_t SecondsLeft(int32_t endTime, float reading);
// 6 - (round(endTime - reading) / 10), ties to even, truncating division.
int DifficultyLevel(int32_t endTime, float reading);

class RoundEngine {
public:
    using Clock = std::function<float()>;   // a round clock reading, seconds
    using Random = std::function<double()>; // uniform in [0, 1)

    RoundEngine(RoundView& view, Clock clock, Random random,
                std::array<int16_t, 2>& hitCounts);

    std::array<int16_t, kWindows> WindowState{};
    std::array<int16_t, kWindows> Direction{};
    int32_t Score = 0;
    int32_t EndTime = 0;
    uint8_t PointsPerEnemy = 0;
    int16_t Playing = 0; // true is -1

    // Every window drawn with frame 0, then its state set to 0, in order.
    void ResetWindows();
    // Windows in state 1..3.
    int CountShowing() const;
    // One Timer1 event.
    void Tick();
    // The hit marking of a shot (and of the bomb, window by window):
    // 1..3 -> 15, 5..7 -> 20; true when someone was marked. Nothing else
    // changes (no drawing, no Direction, no score); an index outside 0..8
    // marks nothing.
    bool MarkHit(int index);

    std::array<int16_t, 2>& HitCounts;

private:
    RoundView& view_;
    Clock clock_;
    Random random_;
};

// What the gang's leader says at a round's end, and the icon he leaves.
struct RoundEnding {
    std::vector<std::string> bandLines; // in order, portrait 103
    // 0..3 for Image1..Image4, -1 none. The 50..99 band always names the
    // bottle (1), hidden or not, and gives no line for it.
    int awardIcon = -1;
    std::string awardLine;              // spoken before the icon shows; may be empty
};
// visible[k] is Image(k+1)'s visibility at the moment of the award.
RoundEnding EndingFor(int32_t score, const std::array<bool, 4>& visible);

} // namespace pg
