#pragma once
// Drawing helpers shared by the pictures: supersampled canvases, a
// deterministic random source, fonts read from fixed files, text as paths,
// and the palette of the bar at night.

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>

#include <cstdint>
#include <functional>

namespace gen {

using Paint = std::function<void(QPainter&)>;

// Draws at `factor` times the size in picture coordinates, then scales down.
QImage Draw(int w, int h, int factor, const Paint& paint);
// Flattens onto an opaque colour.
QImage Opaque(const QImage& image, QColor under = Qt::black);

struct Lcg {
    uint32_t state;
    uint32_t Next()
    {
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    }
    double Unit() { return (Next() & 0xFFFF) / 65536.0; }
};

QColor Mix(QColor a, QColor b, double t);
QColor Alpha(QColor c, double a);

enum class Face { Sans, Bookman, BookmanItalic };
QRawFont ArtFont(Face face, double pixels);
enum class Align { Left, Centre, Right };
// Text in a box: placed horizontally as asked, its capital height centred.
QPainterPath PlacedText(const QRawFont& font, const QString& text, const QRectF& box, Align align,
                        double spacing = 0);
void DrawText(QPainter& p, const QPainterPath& path, const QBrush& fill, QColor outline = QColor(),
              double width = 0);

// A soft round pool of light.
void Glow(QPainter& p, QPointF centre, double radius, QColor colour, double strength);
void Glow(QPainter& p, QPointF centre, double rx, double ry, QColor colour, double strength);
QPen InkPen(double width);
// A regular star of `points` points (impact bursts, sparkles).
QPolygonF Star(QPointF centre, double outer, double inner, int points, double turn = 0);

namespace colour {
const QColor kNightTop(8, 10, 30);
const QColor kNightLow(40, 32, 66);
const QColor kBrick(128, 54, 36);
const QColor kBrickDark(86, 34, 24);
const QColor kMortar(52, 34, 30);
const QColor kWood(98, 60, 32);
const QColor kWoodDark(54, 32, 18);
const QColor kWoodLight(156, 102, 56);
const QColor kBrass(226, 180, 88);
const QColor kBrassDark(140, 96, 36);
const QColor kLamp(255, 198, 110);
const QColor kInk(22, 14, 12);
const QColor kSkin(236, 188, 148);
const QColor kSkinShade(196, 140, 104);
const QColor kStone(176, 156, 132);
} // namespace colour

} // namespace gen
