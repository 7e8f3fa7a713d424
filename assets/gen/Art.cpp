/*
 * Draws the game's pictures with QPainter from fixed coordinates and colours. A public function
 * hands a painting callback to Draw, which runs it at a multiple of the final size and scales the
 * result down; Opaque then flattens it, except for the icon, which keeps its alpha. The callbacks
 * share part painters such as Glow and WoodFrame, which leave their own pen and brush set, so a
 * later step must set what it needs. Within a picture the order of calls is the depth order, back
 * to front.
 */
#include "Art.h"

#include <QRawFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <cstdint>
#include <functional>
#include <stdexcept>

namespace gen {
namespace {

using Paint = std::function<void(QPainter&)>;

// Draws at `factor` times the size in picture coordinates, then scales down:
// smooth edges where many small shapes meet.
QImage Draw(int w, int h, int factor, const Paint& paint)
{
    // Draw(48, 48, 4, ...) paints on 192 x 192 pixels, so each final pixel averages about 16
    // painted ones. Premultiplied alpha keeps the colour of clear pixels from bleeding into the
    // edges during that averaging.
    QImage big(w * factor, h * factor, QImage::Format_ARGB32_Premultiplied);
    big.fill(Qt::transparent);
    {
        // The painter lives in its own block because it must have finished with the image before
        // the image is scaled or returned.
        QPainter p(&big);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        // From here on the callback works in final picture units, whatever the factor is.
        p.scale(factor, factor);
        paint(p);
    }
    if (factor == 1)
        return big;
    return big.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// Flattens a picture onto a solid ground and drops the alpha channel. Where the picture is partly
// clear, the colour of `under` shows through.
QImage Opaque(const QImage& image, QColor under = Qt::black)
{
    QImage out(image.size(), QImage::Format_RGB32);
    out.fill(under);
    QPainter p(&out);
    p.drawImage(0, 0, image);
    return out;
}

// A small deterministic generator for textures and stars.
struct Lcg {
    uint32_t state;
    // The state wraps modulo 2^32 by unsigned arithmetic. The low bits of such a generator repeat
    // after short periods, so the lowest eight are dropped.
    uint32_t Next()
    {
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    }
    // Takes 16 bits, so the result runs from 0 to 65535/65536 and never reaches 1. Callers can
    // scale it without passing the upper end of their range.
    double Unit() { return (Next() & 0xFFFF) / 65536.0; }
};

// Blends linearly, alpha included: t = 0 gives a, t = 1 gives b. Nothing clamps t, so it has to
// stay within 0 to 1 for the channels to remain valid.
QColor Mix(QColor a, QColor b, double t)
{
    return QColor::fromRgbF(static_cast<float>(a.redF() + (b.redF() - a.redF()) * t),
                            static_cast<float>(a.greenF() + (b.greenF() - a.greenF()) * t),
                            static_cast<float>(a.blueF() + (b.blueF() - a.blueF()) * t),
                            static_cast<float>(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}

// Fonts come from files of Debian's fonts-urw-base35, read directly so that
// the pictures do not depend on what else is installed.
enum class Face { Sans, Bookman, BookmanItalic };

QRawFont ArtFont(Face face, double pixels)
{
    // Indexed by the value of Face, so the order of the files must follow the order of the
    // enumerators.
    static const char* const kFiles[] = {
        "/usr/share/fonts/opentype/urw-base35/NimbusSans-Bold.otf",
        "/usr/share/fonts/opentype/urw-base35/URWBookman-Demi.otf",
        "/usr/share/fonts/opentype/urw-base35/URWBookman-DemiItalic.otf",
    };
    const char* file = kFiles[static_cast<int>(face)];
    QRawFont font(QString::fromLatin1(file), pixels, QFont::PreferNoHinting);
    // A missing file stops the drawing with an exception; a substitute font would silently change
    // the shapes and widths of the lettering.
    if (!font.isValid())
        throw std::runtime_error(std::string("font missing (fonts-urw-base35): ") + file);
    return font;
}

// Text as a path with its baseline at y = 0, starting at x = 0.
QPainterPath TextPath(const QRawFont& font, const QString& text, double spacing = 0)
{
    // Glyphs are looked up one by one without shaping, so there is no kerning; the distance
    // between letters is the font's advance plus `spacing`.
    const QList<quint32> glyphs = font.glyphIndexesForString(text);
    const QList<QPointF> advances = font.advancesForGlyphIndexes(glyphs);
    QPainterPath path;
    double x = 0;
    for (qsizetype i = 0; i < glyphs.size(); ++i) {
        path.addPath(font.pathForGlyph(glyphs[i]).translated(x, 0));
        // The spacing is also added after the last glyph, but this does no harm: PlacedText
        // measures the outlines, not the pen position.
        x += advances[i].x() + spacing;
    }
    return path;
}

enum class Align { Left, Centre, Right };

// Places text in a box: horizontally as asked, its capital height centred vertically.
QPainterPath PlacedText(const QRawFont& font, const QString& text, const QRectF& box, Align align,
                        double spacing = 0)
{
    QPainterPath path = TextPath(font, text, spacing);
    // The outline rarely begins exactly at x = 0 because of the first glyph's side bearing.
    // Aligning by the measured rectangle puts the visible ink at the box edge or centre.
    const QRectF r = path.boundingRect();
    const double cap = font.capHeight();
    double x = box.left() - r.left();
    if (align == Align::Centre)
        x = box.center().x() - r.center().x();
    else if (align == Align::Right)
        x = box.right() - r.right();
    // y grows downwards and the baseline is the bottom of the capitals. In a box from y = 8 to 42
    // the centre is 25, so a capital height of 10 puts the baseline at 30 and the tops at 20.
    // Descenders do not shift the line.
    path.translate(x, box.center().y() + cap / 2);
    return path;
}

void DrawText(QPainter& p, const QPainterPath& path, const QBrush& fill, QColor outline = QColor(),
              double width = 0)
{
    // The outline is stroked first and the fill laid over its inner half, so the letters keep
    // their weight. A width of 3 leaves 1.5 visible outside the shape; a width of 0 skips the
    // outline.
    if (width > 0) {
        p.setPen(QPen(outline, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawPath(path);
}

// ---------------------------------------------------------------- palette

const QColor kNightTop(10, 12, 34);
// The lower end of the night sky. Scene and TitlePicture both use it with kNightTop, so a change
// here alters both pictures.
const QColor kNightLow(38, 34, 70);
const QColor kBrick(122, 52, 36);
// Bricks starts its blend at 45 per cent towards kBrick, so this colour never appears pure on the
// wall.
const QColor kBrickDark(84, 34, 26);
const QColor kMortar(58, 38, 34);
const QColor kWood(92, 56, 30);
const QColor kWoodDark(52, 30, 16);
const QColor kWoodLight(150, 98, 52);
const QColor kBrass(222, 176, 84);
const QColor kLampLight(255, 196, 110);
// Serves both as the pen for outlines and as a fill, for instance for eyes and result captions.
const QColor kInk(18, 12, 10);

// ---------------------------------------------------------------- scene

void Bricks(QPainter& p, const QRectF& area, uint32_t seed)
{
    p.save();
    // Bricks at the ends of a row stick out of the area, and the clip trims them. The surrounding
    // save and restore keep that clip from affecting later painting.
    p.setClipRect(area);
    p.fillRect(area, kMortar);
    Lcg rng{seed};
    const double bw = 16, bh = 7;
    int row = 0;
    for (double y = area.top(); y < area.bottom(); y += bh, ++row) {
        // Odd rows start half a brick to the left, which staggers the joints. On the bar's front,
        // 400 wide, an even row takes 25 bricks and an odd row 26, the first and last of them cut.
        const double shift = (row % 2) ? bw / 2 : 0;
        for (double x = area.left() - shift; x < area.right(); x += bw) {
            // One value is drawn per brick in row order, so changing the area's width or the brick
            // size also reshuffles the tones of the bricks that follow.
            const double t = rng.Unit();
            p.setPen(Qt::NoPen);
            p.setBrush(Mix(kBrickDark, kBrick, 0.45 + 0.55 * t));
            // Each brick is 1.2 smaller than its cell in both directions; the mortar filled in
            // beforehand shows through the gap.
            p.drawRect(QRectF(x + 0.5, y + 0.5, bw - 1.2, bh - 1.2));
        }
    }
    p.restore();
}

// Warm light thrown on the wall around a lit opening.
void Glow(QPainter& p, QPointF centre, double radius, QColor colour, double strength)
{
    QRadialGradient g(centre, radius);
    QColor c = colour;
    c.setAlphaF(static_cast<float>(strength));
    g.setColorAt(0, c);
    // The rim uses the same colour with zero alpha, not plain transparent black, so the light
    // fades without turning grey.
    c.setAlphaF(0);
    g.setColorAt(1, c);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(centre, radius, radius);
}

void WoodFrame(QPainter& p, const QRectF& outer, const QRectF& inner)
{
    QPainterPath frame;
    frame.addRect(outer);
    frame.addRect(inner);
    // With the odd-even rule the inner rectangle becomes a hole, so whatever was painted behind
    // the opening stays visible. The inner rectangle must lie inside the outer one.
    frame.setFillRule(Qt::OddEvenFill);
    QLinearGradient g(outer.topLeft(), outer.bottomLeft());
    g.setColorAt(0, kWoodLight);
    g.setColorAt(1, kWood);
    p.setPen(QPen(kInk, 1));
    p.setBrush(g);
    p.drawPath(frame);
}

// x and y are the top left corner of the opening itself, as in the layout tables; lintel, frame
// and sill extend outside it.
void WindowSurround(QPainter& p, int x, int y)
{
    const double s = layout::kWindowSize;
    Glow(p, QPointF(x + s / 2, y + s / 2), 46, kLampLight, 0.35);
    // Lintel.
    p.setPen(QPen(kInk, 1));
    p.setBrush(QColor(170, 150, 126));
    p.drawRect(QRectF(x - 7, y - 11, s + 14, 6));
    // The frame's outer rectangle ends at y + s, level with the opening, so there is no bottom
    // rail. The sill, drawn next, closes that side.
    WoodFrame(p, QRectF(x - 5, y - 5, s + 10, s + 5), QRectF(x, y, s, s));
    // Sill, lit from inside.
    QLinearGradient sill(0, y + s, 0, y + s + 7);
    sill.setColorAt(0, QColor(196, 150, 92));
    sill.setColorAt(1, kWoodDark);
    p.setBrush(sill);
    p.drawRect(QRectF(x - 8, y + s, s + 16, 6));
    // Flower box under the upper windows' sills is left out: it would hide the brick rhythm.
}

void Boardwalk(QPainter& p, double top, double bottom, double left, double right)
{
    QLinearGradient g(0, top, 0, bottom);
    g.setColorAt(0, QColor(104, 68, 40));
    g.setColorAt(1, QColor(60, 38, 24));
    p.fillRect(QRectF(left, top, right - left, bottom - top), g);
    // Planks run across the view, widening towards the viewer.
    p.setPen(QPen(QColor(34, 20, 12, 200), 1));
    double y = top;
    double h = 5;
    while (y < bottom) {
        p.drawLine(QPointF(left, y), QPointF(right, y));
        y += h;
        // Each plank is 18 per cent taller than the one before: starting at 320, the lines fall at
        // 320, 325, 330.9 and about 337.9.
        h *= 1.18;
    }
    Lcg rng{77};
    p.setPen(QPen(QColor(30, 18, 10, 150), 1));
    // This second pass must repeat the first pass's start and growth, or the joints would not meet
    // the plank lines.
    y = top;
    h = 5;
    while (y < bottom) {
        const double gap = 40 + 30 * rng.Unit();
        // The last row is not cut at `bottom`: from 320 to 392 its joints reach to about 397.
        // Scene therefore paints the water after the boardwalk.
        for (double x = left + 60 * rng.Unit(); x < right; x += gap)
            p.drawLine(QPointF(x, y), QPointF(x, y + h));
        y += h;
        h *= 1.18;
    }
}

void Stars(QPainter& p, const QRectF& area, int count, uint32_t seed)
{
    Lcg rng{seed};
    p.setPen(Qt::NoPen);
    // Each star takes four values from the generator, so raising the count adds stars without
    // moving the earlier ones.
    for (int i = 0; i < count; ++i) {
        const QPointF at(area.left() + rng.Unit() * area.width(), area.top() + rng.Unit() * area.height());
        const double r = 0.35 + 0.6 * rng.Unit();
        // Alpha runs from 120 to 254, so even the faintest star remains visible.
        p.setBrush(QColor(255, 244, 220, 120 + static_cast<int>(135 * rng.Unit())));
        p.drawEllipse(at, r, r);
    }
}

void Moon(QPainter& p, QPointF c, double r)
{
    Glow(p, c, r * 3.2, QColor(250, 236, 190), 0.25);
    // The bright centre sits up and to the left of the disc's middle, which makes the flat circle
    // look round.
    QRadialGradient g(c - QPointF(r * 0.3, r * 0.3), r * 1.3);
    g.setColorAt(0, QColor(255, 250, 226));
    g.setColorAt(1, QColor(224, 206, 150));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(c, r, r);
    p.setBrush(QColor(200, 180, 130, 120));
    p.drawEllipse(c + QPointF(r * 0.3, -r * 0.2), r * 0.22, r * 0.18);
    p.drawEllipse(c + QPointF(-r * 0.25, r * 0.35), r * 0.15, r * 0.12);
}

void Lamp(QPainter& p, QPointF c)
{
    // The halo comes first so that the hook, the bulb and the cap stay crisp on top of it.
    Glow(p, c, 26, kLampLight, 0.55);
    p.setPen(QPen(kInk, 1));
    p.setBrush(kWoodDark);
    p.drawRect(QRectF(c.x() - 1, c.y() - 12, 2, 6));
    QRadialGradient g(c, 6);
    g.setColorAt(0, QColor(255, 250, 220));
    g.setColorAt(1, kLampLight);
    p.setBrush(g);
    p.drawEllipse(c, 4.5, 5.5);
    p.setBrush(kWoodDark);
    p.drawRect(QRectF(c.x() - 5, c.y() - 7, 10, 2.5));
}

// The doorway as it looks when the gate's picture is blank: a closed door in the shade.
void Doorway(QPainter& p)
{
    using namespace layout;
    const QRectF gate(kGateX, kGateY, kGateW, kGateH);
    // The frame's lower edge lies one unit below the gate, at 224 + 95 + 1 = 320, exactly where
    // the boardwalk begins.
    WoodFrame(p, gate.adjusted(-6, -6, 6, 1), gate);
    QLinearGradient g(gate.topLeft(), gate.bottomLeft());
    g.setColorAt(0, QColor(58, 34, 20));
    g.setColorAt(1, QColor(34, 20, 12));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRect(gate);
    p.setPen(QPen(QColor(20, 12, 8), 1));
    // Three lines, 16 units apart, divide the 64-unit door into four boards.
    for (int i = 1; i < 4; ++i)
        p.drawLine(QPointF(kGateX + i * 16, kGateY + 2), QPointF(kGateX + i * 16, kGateY + kGateH - 1));
}

void Scene(QPainter& p)
{
    using namespace layout;
    // These must equal the size that MainBackground passes to Draw; a smaller value would leave a
    // black strip at the right or bottom.
    const double W = 586, H = 409;
    // Night sky.
    QLinearGradient sky(0, 0, 0, 330);
    sky.setColorAt(0, kNightTop);
    sky.setColorAt(1, kNightLow);
    p.fillRect(QRectF(0, 0, W, H), sky);
    Stars(p, QRectF(0, 0, W, 150), 90, 5);
    Moon(p, QPointF(530, 46), 17);

    // The bar's front.
    const QRectF front(72, 60, 400, 260);
    // The wall has to be down before the cornice, windows, sign and door, since it fills its whole
    // rectangle. It ends at y = 320, level with the top of the boardwalk.
    Bricks(p, front, 11);
    // Cornice.
    QLinearGradient cornice(0, 48, 0, 64);
    cornice.setColorAt(0, kWoodLight);
    cornice.setColorAt(1, kWoodDark);
    p.setPen(QPen(kInk, 1));
    p.setBrush(cornice);
    p.drawRect(QRectF(64, 48, 416, 14));
    // Floor band between the storeys.
    p.setBrush(QColor(70, 44, 26));
    // Still outlined with the ink pen that was set for the cornice.
    p.drawRect(QRectF(72, 160, 400, 6));

    for (int i = 0; i < 9; ++i)
        WindowSurround(p, kWindowX[i], kWindowY[i]);

    // Sign board behind the hint line.
    const QRectF sign(156, 170, 226, 30);
    p.setPen(QPen(kBrass, 2));
    QLinearGradient board(sign.topLeft(), sign.bottomLeft());
    board.setColorAt(0, QColor(40, 22, 14));
    board.setColorAt(1, QColor(22, 12, 8));
    p.setBrush(board);
    p.drawRoundedRect(sign, 4, 4);

    Doorway(p);
    // The two lamps hang 44 units to either side of the gate's centre, x = 272. They follow the
    // door so that their glow falls on its frame.
    Lamp(p, QPointF(228, 214));
    Lamp(p, QPointF(316, 214));

    // Boardwalk and water.
    Boardwalk(p, 320, 392, 0, W);
    QLinearGradient sea(0, 392, 0, H);
    sea.setColorAt(0, QColor(20, 26, 58));
    sea.setColorAt(1, QColor(8, 10, 26));
    p.fillRect(QRectF(0, 392, W, H - 392), sea);

    // Score board on the right.
    const QRectF chalk(482, 250, 96, 72);
    p.setPen(QPen(kWoodLight, 3));
    p.setBrush(QColor(24, 30, 26));
    p.drawRect(chalk);
    const QRawFont caption = ArtFont(Face::Sans, 10);
    const QColor chalkWhite(236, 230, 210);
    // Only the captions are part of the picture; no figures are painted beside them.
    DrawText(p, PlacedText(caption, QStringLiteral("SCORE"), QRectF(488, 264, 46, 19), Align::Left), chalkWhite);
    DrawText(p, PlacedText(caption, QStringLiteral("TIME"), QRectF(488, 296, 46, 16), Align::Left), chalkWhite);
}

// ---------------------------------------------------------------- people

// The lit room behind an open window.
void Room(QPainter& p)
{
    QLinearGradient wall(0, 0, 0, 48);
    wall.setColorAt(0, QColor(255, 206, 120));
    wall.setColorAt(1, QColor(196, 112, 52));
    p.fillRect(QRectF(0, 0, 48, 48), wall);
    // Curtains.
    p.setPen(QPen(QColor(60, 8, 14), 0.8));
    p.setBrush(QColor(150, 22, 34));
    QPainterPath left;
    left.moveTo(0, 0);
    left.lineTo(11, 0);
    // The right curtain mirrors these points about x = 24: 6 becomes 42, 4 becomes 44 and 8
    // becomes 40. Change both sides together to keep the window symmetrical.
    left.cubicTo(6, 18, 4, 30, 8, 48);
    left.lineTo(0, 48);
    left.closeSubpath();
    p.drawPath(left);
    QPainterPath right;
    right.moveTo(48, 0);
    right.lineTo(37, 0);
    right.cubicTo(42, 18, 44, 30, 40, 48);
    right.lineTo(48, 48);
    right.closeSubpath();
    p.drawPath(right);
}

void Enemy(QPainter& p, double rise)
{
    p.save();
    // Despite its name, a larger value moves the figure down: 0 shows it fully up, and at 22 the
    // top of the hat sits at y = 25.
    p.translate(0, rise);
    const QPen ink(kInk, 1.1);
    p.setPen(ink);
    // Suit.
    p.setBrush(QColor(40, 40, 52));
    // The suit reaches to y = 58, beyond the 48-unit picture, so no gap opens under the figure
    // when WindowFrame tilts it.
    p.drawRoundedRect(QRectF(8, 28, 32, 30), 7, 7);
    p.setBrush(QColor(236, 232, 220));
    QPolygonF shirt{{20, 28}, {28, 28}, {24, 40}};
    p.drawPolygon(shirt);
    p.setBrush(QColor(200, 30, 30));
    p.drawPolygon(QPolygonF{{23, 30}, {25, 30}, {26, 38}, {24, 41}, {22, 38}});
    // Face.
    p.setBrush(QColor(226, 180, 140));
    p.drawEllipse(QRectF(15, 10, 18, 20));
    // Eyes under the brim.
    p.setBrush(kInk);
    p.drawRect(QRectF(18.5, 18, 4, 1.6));
    p.drawRect(QRectF(25.5, 18, 4, 1.6));
    // Fedora.
    p.setBrush(QColor(34, 34, 40));
    // The hat goes over the face, so its brim covers the forehead just above the eyes.
    p.drawEllipse(QRectF(8, 12, 32, 6));
    p.drawRoundedRect(QRectF(14, 3, 20, 12), 4, 4);
    p.setBrush(QColor(150, 120, 60));
    p.drawRect(QRectF(14, 10.5, 20, 2.5));
    // Gun in the right hand.
    p.setBrush(QColor(226, 180, 140));
    p.drawEllipse(QRectF(32, 34, 7, 7));
    p.setBrush(QColor(20, 20, 24));
    p.drawRect(QRectF(34, 30, 12, 4));
    p.restore();
}

// Uses the same offset and the same overhang below the picture as Enemy, so both kinds of figure
// step up in the window alike.
void Civilian(QPainter& p, double rise)
{
    p.save();
    p.translate(0, rise);
    p.setPen(QPen(kInk, 1.1));
    // Dress.
    p.setBrush(QColor(40, 200, 210));
    p.drawRoundedRect(QRectF(10, 30, 28, 28), 9, 9);
    // Raised hands.
    p.setBrush(QColor(250, 206, 170));
    p.drawEllipse(QRectF(3, 16, 7, 8));
    p.drawEllipse(QRectF(38, 16, 7, 8));
    // Hair.
    p.setBrush(QColor(255, 214, 60));
    // The hair is a full ellipse behind the face; the smaller face ellipse painted over it leaves
    // only a rim of hair.
    p.drawEllipse(QRectF(11, 5, 26, 24));
    // Face.
    p.setBrush(QColor(250, 206, 170));
    p.drawEllipse(QRectF(16, 11, 16, 18));
    p.setBrush(kInk);
    p.drawEllipse(QRectF(19, 17, 2.5, 3));
    p.drawEllipse(QRectF(26.5, 17, 2.5, 3));
    p.setBrush(QColor(220, 40, 90));
    p.drawEllipse(QRectF(22, 23, 4, 3));
    // Bow.
    p.setBrush(QColor(255, 60, 150));
    p.drawPolygon(QPolygonF{{24, 6}, {17, 2}, {17, 10}});
    p.drawPolygon(QPolygonF{{24, 6}, {31, 2}, {31, 10}});
    p.restore();
}

void Burst(QPainter& p, QPointF c, double r, QColor fill)
{
    QPolygonF star;
    for (int i = 0; i < 20; ++i) {
        // Twenty points lie 18 degrees apart, alternating between the full and half radius, which
        // gives ten spikes. The first one points to the right.
        const double a = i * M_PI / 10;
        const double rr = (i % 2) ? r * 0.5 : r;
        star << c + QPointF(std::cos(a) * rr, std::sin(a) * rr);
    }
    p.setPen(QPen(QColor(180, 20, 10), 1));
    p.setBrush(fill);
    p.drawPolygon(star);
}

// ---------------------------------------------------------------- items

void Handgun(QPainter& p)
{
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(QColor(90, 96, 110));
    // The barrel ends at y = 24 while the grip starts at 22, so the two shapes overlap and no gap
    // can show.
    p.drawRect(QRectF(12, 16, 36, 8));
    p.setBrush(QColor(110, 70, 40));
    p.drawRoundedRect(QRectF(12, 22, 10, 18), 3, 3);
}

void Bottle(QPainter& p)
{
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(QColor(60, 130, 60));
    p.drawRoundedRect(QRectF(22, 16, 16, 28), 4, 4);
    // The neck runs two units into the body and is drawn after it, so its outline closes the
    // joint.
    p.drawRect(QRectF(27, 6, 6, 12));
    p.setBrush(QColor(240, 220, 160));
    p.drawRect(QRectF(23, 24, 14, 10));
}

void Bomb(QPainter& p)
{
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(QColor(30, 30, 40));
    p.drawEllipse(QRectF(17, 14, 26, 26));
    p.setBrush(QColor(255, 210, 60));
    p.drawEllipse(QRectF(38, 4, 7, 7));
}

void Clock(QPainter& p)
{
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(QColor(220, 60, 50));
    p.drawEllipse(QRectF(16, 10, 28, 28));
    p.setBrush(QColor(250, 246, 232));
    p.drawEllipse(QRectF(19, 13, 22, 22));
    // Both hands start at (30, 24), the common centre of the case and the dial; the longer points
    // up and the shorter right, so the clock shows three.
    p.drawLine(QPointF(30, 24), QPointF(30, 16));
    p.drawLine(QPointF(30, 24), QPointF(36, 24));
}

} // namespace

// ---------------------------------------------------------------- pictures

QImage MainBackground()
{
    // Twice the size is enough here; the small pictures use a factor of 4.
    return Opaque(Draw(586, 409, 2, Scene));
}

// Frame 0, like an index outside 1 to 8, is the empty room. Frames 1 to 3 raise the enemy and 5 to
// 7 the civilian; 4 and 8 show each of them hit.
QImage WindowFrame(int index)
{
    return Opaque(Draw(48, 48, 4, [index](QPainter& p) {
        p.save();
        p.setClipRect(QRectF(0, 0, 48, 48));
        Room(p);
        // Indices 1, 2 and 3 give offsets of 22, 11 and 0, so the figure climbs by 11 units a
        // frame.
        if (index >= 1 && index <= 3)
            Enemy(p, (3 - index) * 11.0);
        else if (index == 4) {
            // The burst is painted before the coordinates are turned, so only the figure tilts.
            Burst(p, QPointF(24, 22), 22, QColor(255, 220, 60));
            // Moving to (24, 30), turning and moving back rotates about the figure's chest instead
            // of the picture's corner. A negative angle leans it to the left, the civilian's
            // positive one to the right.
            p.translate(24, 30);
            p.rotate(-14);
            p.translate(-24, -30);
            Enemy(p, 0);
        } else if (index >= 5 && index <= 7)
            Civilian(p, (7 - index) * 11.0);
        else if (index == 8) {
            Burst(p, QPointF(24, 22), 22, QColor(255, 255, 255));
            p.translate(24, 30);
            p.rotate(14);
            p.translate(-24, -30);
            Civilian(p, 0);
        }
        p.restore();
    }));
}

QImage ItemIcon(int index)
{
    using namespace layout;
    const QImage background = MainBackground();
    // The icon carries its own piece of the background, so its rectangle does not stand out where
    // it is placed. The index selects a column here, so it must be 0 to 3 although the switch
    // below has a default.
    const QImage place = background.copy(kItemX[index], kItemY, kItemW, kItemH);
    // Capturing by reference is fine because Draw runs the callback before it returns.
    return Opaque(Draw(60, 48, 4, [&](QPainter& p) {
        p.drawImage(QRectF(0, 0, 60, 48), place);
        switch (index) {
        case 0: Handgun(p); break;
        case 1: Bottle(p); break;
        case 2: Bomb(p); break;
        default: Clock(p); break;
        }
    }));
}

QImage GatePicture(Gate state)
{
    return Opaque(Draw(64, 95, 4, [state](QPainter& p) {
        QColor door = state == Gate::Rest ? QColor(120, 74, 40)
                    : state == Gate::Hover ? QColor(170, 110, 56)
                                           : QColor(255, 200, 110);
        p.setPen(QPen(kInk, 1));
        p.setBrush(door);
        // The half-unit inset keeps the one-unit outline wholly inside the 64 x 95 picture; on the
        // edge itself half of it would be cut off.
        p.drawRect(QRectF(0.5, 0.5, 63, 94));
        // The seam between the door's two leaves is left out in the pressed state.
        if (state != Gate::Pressed) {
            p.drawLine(QPointF(32, 0), QPointF(32, 95));
        }
    }));
}

QImage Portrait(int id)
{
    return Opaque(Draw(64, 64, 4, [id](QPainter& p) {
        p.fillRect(QRectF(0, 0, 64, 64), id == 103 ? QColor(90, 16, 20) : QColor(80, 50, 30));
        p.setPen(QPen(kInk, 1.2));
        p.setBrush(QColor(226, 180, 140));
        if (id == 0) {
            p.setBrush(QColor(40, 40, 40));
        }
        p.drawEllipse(QRectF(18, 12, 28, 32));
    }));
}

QImage MessageBackground()
{
    return Opaque(Draw(367, 103, 2, [](QPainter& p) {
        p.fillRect(QRectF(0, 0, 367, 103), QColor(20, 12, 8));
        QPainterPath balloon;
        balloon.addRoundedRect(QRectF(82, 3, 282, 97), 10, 10);
        QPainterPath tail;
        tail.moveTo(84, 50);
        tail.lineTo(70, 66);
        tail.lineTo(84, 68);
        tail.closeSubpath();
        balloon = balloon.united(tail);
        p.setPen(QPen(QColor(60, 40, 30), 2));
        p.setBrush(Qt::white);
        p.drawPath(balloon);
    }));
}

QImage ResultBackground()
{
    return Opaque(Draw(265, 175, 2, [](QPainter& p) {
        p.fillRect(QRectF(0, 0, 265, 175), kWoodDark);
        p.setPen(QPen(kInk, 1));
        p.setBrush(QColor(246, 236, 212));
        p.drawRect(QRectF(8, 6, 246, 163));
        DrawText(p, PlacedText(ArtFont(Face::Bookman, 22), QStringLiteral("Result"), QRectF(8, 8, 246, 34), Align::Centre), kInk);
        const QRawFont caption = ArtFont(Face::Sans, 14);
        DrawText(p, PlacedText(caption, QStringLiteral("Hit"), QRectF(24, 56, 76, 17), Align::Left), kInk);
        DrawText(p, PlacedText(caption, QStringLiteral("Miss"), QRectF(24, 80, 76, 17), Align::Left), kInk);
        DrawText(p, PlacedText(caption, QStringLiteral("Total"), QRectF(24, 128, 76, 25), Align::Left), kInk);
        DrawText(p, PlacedText(caption, QStringLiteral("Point"), QRectF(182, 128, 70, 25), Align::Left), kInk);
    }));
}

QImage TitlePicture()
{
    return Opaque(Draw(318, 231, 2, [](QPainter& p) {
        QLinearGradient sky(0, 0, 0, 231);
        sky.setColorAt(0, kNightTop);
        sky.setColorAt(1, kNightLow);
        p.fillRect(QRectF(0, 0, 318, 231), sky);
        Stars(p, QRectF(0, 0, 318, 120), 50, 9);
        // The lettering covers any star behind it, and its dark outline separates it from the sky.
        DrawText(p, PlacedText(ArtFont(Face::Bookman, 46), QStringLiteral("PIERGLOW"), QRectF(0, 60, 318, 60), Align::Centre),
                 QColor(255, 200, 90), kInk, 3);
        p.fillRect(QRectF(0, 190, 318, 41), QColor(8, 8, 20));
    }));
}

QImage AboutPicture()
{
    return Opaque(Draw(83, 95, 4, [](QPainter& p) {
        p.fillRect(QRectF(0, 0, 83, 95), Qt::black);
        // The glow's radius is 18 x 3.2 = 57.6, more than the picture can hold, so the light runs
        // off its edges.
        Moon(p, QPointF(42, 40), 18);
    }));
}

QImage IconArt(int size)
{
    // Not passed through Opaque: the corners around the disc have to stay transparent.
    return Draw(size, size, 4, [size](QPainter& p) {
        // The drawing uses a 32-unit grid for any size. The division must be in floating point:
        // size 48 needs 1.5, which whole numbers would cut to 1.
        p.scale(size / 32.0, size / 32.0);
        p.setPen(QPen(kInk, 1.5));
        p.setBrush(QColor(255, 196, 80));
        p.drawEllipse(QRectF(2, 2, 28, 28));
        p.setBrush(QColor(34, 34, 40));
        p.drawEllipse(QRectF(6, 16, 20, 6));
        p.drawRoundedRect(QRectF(10, 8, 12, 10), 3, 3);
    });
}

} // namespace gen
