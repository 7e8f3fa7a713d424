#pragma once
// Scripted stand-ins for the game window, the round clock and the random
// source, so a tick can be followed reading by reading and draw by draw.

#include "game/engine/RoundEngine.h"

#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace pgtest {

// Records what the engine asks to be drawn, in order, and what each window
// shows at the moment.
class RecordingView : public pg::RoundView {
public:
    struct Event {
        char kind; // 'w' window, 's' score, 't' time, 'e' round end
        int index = -1;
        int frame = -1;
        std::string text;
    };

    void DrawWindow(int index, int frame) override
    {
        events.push_back({'w', index, frame, {}});
        shown.at(static_cast<size_t>(index)) = frame;
    }
    void SetScoreCaption(const std::string& text) override
    {
        events.push_back({'s', -1, -1, text});
        scoreCaption = text;
    }
    void SetTimeCaption(const std::string& text) override
    {
        events.push_back({'t', -1, -1, text});
        timeCaption = text;
    }
    void RoundEnd() override
    {
        events.push_back({'e', -1, -1, {}});
        ++roundEnds;
        if (onRoundEnd)
            onRoundEnd();
    }

    int Count(char kind) const
    {
        int n = 0;
        for (const Event& e : events)
            n += e.kind == kind;
        return n;
    }
    std::vector<std::string> Texts(char kind) const
    {
        std::vector<std::string> out;
        for (const Event& e : events)
            if (e.kind == kind)
                out.push_back(e.text);
        return out;
    }

    std::vector<Event> events;
    std::array<int, pg::kWindows> shown{};
    std::string scoreCaption;
    std::string timeCaption;
    int roundEnds = 0;
    std::function<void()> onRoundEnd;
};

// Gives the readings it was given, in order; once they run out it repeats
// the last one. Counts every reading taken.
class ScriptedClock {
public:
    std::deque<float> readings;
    float last = 0.0f;
    int taken = 0;

    void Set(std::initializer_list<float> r) { readings.assign(r.begin(), r.end()); }
    void Hold(float r) // every later reading is r
    {
        readings.clear();
        last = r;
    }
    float operator()()
    {
        ++taken;
        if (!readings.empty()) {
            last = readings.front();
            readings.pop_front();
        }
        return last;
    }
};

// Gives the draws it was given, then `fallback`. Counts every draw.
class ScriptedRandom {
public:
    std::deque<double> draws;
    double fallback = 0.999;
    int taken = 0;

    void Set(std::initializer_list<double> d) { draws.assign(d.begin(), d.end()); }
    double operator()()
    {
        ++taken;
        if (draws.empty())
            return fallback;
        const double d = draws.front();
        draws.pop_front();
        return d;
    }
};

// An engine wired to the three fakes.
struct EngineRig {
    RecordingView view;
    ScriptedClock clock;
    ScriptedRandom random;
    std::array<int16_t, 2> hitCounts{};
    pg::RoundEngine engine{view, [this] { return clock(); }, [this] { return random(); }, hitCounts};

    EngineRig() { engine.PointsPerEnemy = 10; }

    // Puts the windows into the given states without drawing anything;
    // the view is told they show the frame of their state.
    void Place(const std::array<int16_t, pg::kWindows>& states,
               const std::array<int16_t, pg::kWindows>& dirs = {})
    {
        engine.WindowState = states;
        engine.Direction = dirs;
        for (int i = 0; i < pg::kWindows; ++i)
            view.shown[static_cast<size_t>(i)] = pg::FrameOf(states[static_cast<size_t>(i)]);
    }

    // One ordinary tick with every reading at `reading`.
    void TickAt(float reading)
    {
        clock.Hold(reading);
        engine.Tick();
    }
};

} // namespace pgtest
