// The gang leader's lines by score band and the icon he leaves behind.
// The look-alike characters are written as escapes, so a wrong dot, bang or
// comma in the program's texts shows up here.

#include "game/engine/RoundEngine.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

#define DOTS "\uFF65\uFF65\uFF65"
#define BANG "\uFF01"

const std::string kTop = "強すぎる" BANG "逃げるぞ" BANG;
const std::string kSecond = "くそ" BANG "逃げるぞ";
const std::string kThird = "くっ\u3001覚えとけよ" BANG;
const std::string kMock1 = "口ほどにもねぇぜ" BANG;
const std::string kMock2 = "てめぇは外で飲んでやがれ" BANG;
const std::string kLow = "出直して来な" BANG;

const std::string kHandgun = DOTS "ハンドガンを落としちまった";
const std::string kBottle = DOTS "全部飲んどけばよかったぜ";
const std::string kBomb = DOTS "爆弾を忘れちまった" BANG;
const std::string kClock = DOTS "時計がないぞ" BANG;

constexpr bool H = false; // hidden
constexpr bool V = true;  // visible

} // namespace

TEST(EndingFor, BandsLinesAndAward)
{
    struct Case {
        int32_t score;
        std::array<bool, 4> visible; // Image1..Image4
        std::vector<std::string> lines;
        int icon;
        std::string iconLine;
    } cases[] = {
        {200, {H, H, H, H}, {kTop}, 0, kHandgun},
        {200, {V, H, H, H}, {kTop}, 3, kClock},
        {250, {V, H, H, V}, {kTop}, 2, kBomb},
        {200, {V, H, V, V}, {kTop}, 1, kBottle},
        {200, {V, V, V, V}, {kTop}, -1, ""},
        {INT32_MAX, {H, H, H, H}, {kTop}, 0, kHandgun},
        {199, {H, H, H, H}, {kSecond}, 3, kClock},
        {150, {H, H, H, V}, {kSecond}, 2, kBomb},
        {150, {H, V, V, V}, {kSecond}, -1, ""}, // never the handgun
        {149, {H, H, H, H}, {kThird}, 2, kBomb},
        {100, {H, H, V, H}, {kThird}, 1, kBottle},
        {100, {H, V, V, H}, {kThird}, -1, ""},
        {99, {H, H, H, H}, {kMock1, kMock2}, 1, ""}, // the bottle, no line
        {50, {V, V, V, V}, {kMock1, kMock2}, 1, ""},
        {49, {H, H, H, H}, {kLow}, -1, ""},
        {0, {H, H, H, H}, {kLow}, -1, ""},
        {-30, {H, H, H, H}, {kLow}, -1, ""},
        {INT32_MIN, {H, H, H, H}, {kLow}, -1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.score << " " << c.visible[0] << c.visible[1]
                                        << c.visible[2] << c.visible[3]);
        const pg::RoundEnding e = pg::EndingFor(c.score, c.visible);
        EXPECT_EQ(e.bandLines, c.lines);
        EXPECT_EQ(e.awardIcon, c.icon);
        EXPECT_EQ(e.awardLine, c.iconLine);
    }
}
