#pragma once
// The game's pictures, drawn in code. Every function returns a finished
// picture in its final size; converting it to a file format is done elsewhere.

#include <QImage>

namespace gen {

// Where the game window's controls sit on its background (client pixels).
namespace layout {
constexpr int kWindowX[9] = {104, 176, 248, 320, 392, 104, 176, 328, 400};
constexpr int kWindowY[9] = {96, 96, 96, 96, 96, 240, 240, 240, 240};
constexpr int kWindowSize = 48;
constexpr int kGateX = 240, kGateY = 224, kGateW = 64, kGateH = 95;
constexpr int kItemX[4] = {96, 168, 320, 392};
constexpr int kItemY = 312, kItemW = 60, kItemH = 48;
} // namespace layout

QImage MainBackground();             // 586 x 409
QImage WindowFrame(int index);       // 48 x 48, frames 0 to 8
QImage ItemIcon(int index);          // 60 x 48: 0 handgun, 1 bottle, 2 bomb, 3 clock
enum class Gate { Rest, Hover, Pressed };
QImage GatePicture(Gate state);      // 64 x 95
QImage Portrait(int id);             // 64 x 64: 101 spare, 102 host, 103 leader, 0 placeholder
QImage MessageBackground();          // 367 x 103
QImage ResultBackground();           // 265 x 175
QImage TitlePicture();               // 318 x 231, full colour; quantised by the caller
QImage AboutPicture();               // 83 x 95
QImage IconArt(int size);            // the program's icon, full colour with alpha

} // namespace gen
