// The bar on the pier at night: the game window's background, the door in
// its three pictures, the title picture and the about picture.

#include "Art.h"
#include "Kit.h"

#include <QLinearGradient>
#include <QRadialGradient>

#include <cmath>

namespace gen {
namespace {

using namespace colour;

// ---------------------------------------------------------------- sky and sea

void Sky(QPainter& p, const QRectF& area, double horizon)
{
    // The gradient is measured to the horizon and not to the bottom of the area, so the warm tone
    // at its end always sits on the horizon line.
    QLinearGradient sky(0, area.top(), 0, horizon);
    sky.setColorAt(0, kNightTop);
    sky.setColorAt(0.7, QColor(30, 26, 62));
    sky.setColorAt(1, QColor(70, 44, 78));
    p.fillRect(area, sky);
}

// The generator is local and starts from the seed, so the stars do not depend on anything drawn
// earlier. Each star takes the same number of values; adding or removing a call moves the stars
// after it.
void Stars(QPainter& p, const QRectF& area, int count, uint32_t seed)
{
    Lcg rng{seed};
    p.setPen(Qt::NoPen);
    for (int i = 0; i < count; ++i) {
        const QPointF at(area.left() + rng.Unit() * area.width(), area.top() + rng.Unit() * area.height());
        const double bright = rng.Unit();
        // Brightness drives both size and opacity: 0 gives radius 0.3 and alpha 90, 1 gives 0.85
        // and 255.
        const double r = 0.3 + 0.55 * bright;
        p.setBrush(QColor(255, 246, 226, 90 + static_cast<int>(165 * bright)));
        p.drawEllipse(at, r, r);
        if (bright > 0.93) {
            p.setPen(QPen(QColor(255, 246, 226, 110), 0.4));
            p.drawLine(at - QPointF(2.2, 0), at + QPointF(2.2, 0));
            p.drawLine(at - QPointF(0, 2.2), at + QPointF(0, 2.2));
            // The cross needs a pen, but the discs must have none; left set, it would outline the
            // following stars.
            p.setPen(Qt::NoPen);
        }
    }
}

void Moon(QPainter& p, QPointF c, double r)
{
    Glow(p, c, r * 3.4, QColor(250, 232, 186), 0.3);
    // The focus of the gradient lies up and to the left of the centre, which makes the disc look
    // round. These offsets and the spots below are fractions of r, so the moons of both pictures
    // look alike at radius 16 and 14.
    QRadialGradient g(c - QPointF(r * 0.35, r * 0.35), r * 1.4);
    g.setColorAt(0, QColor(255, 252, 232));
    g.setColorAt(1, QColor(226, 204, 150));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(c, r, r);
    p.setBrush(QColor(196, 176, 128, 110));
    p.drawEllipse(c + QPointF(r * 0.32, -r * 0.18), r * 0.22, r * 0.18);
    p.drawEllipse(c + QPointF(-r * 0.28, r * 0.36), r * 0.16, r * 0.13);
    p.drawEllipse(c + QPointF(r * 0.05, r * 0.5), r * 0.1, r * 0.08);
}

void Cloud(QPainter& p, QPointF c, double w, QColor colour)
{
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    // Two flat ellipses scaled from the width: for 120 the first is 120 by 16.8 and the second
    // 67.2 by 14.4. The colours passed in are translucent, so the overlap turns out denser than
    // the rim.
    p.drawEllipse(c, w * 0.5, w * 0.07);
    p.drawEllipse(c + QPointF(w * 0.12, -w * 0.05), w * 0.28, w * 0.06);
}

// Paints water into the given area, with the moon's reflection centred on moonX; callers pass the
// x of their moon so that the two line up. Scene calls it twice, for the far water and for the
// strip in front of the pier, with the same moonX.
void Sea(QPainter& p, const QRectF& area, uint32_t seed, double moonX)
{
    QLinearGradient sea(0, area.top(), 0, area.bottom());
    sea.setColorAt(0, QColor(34, 32, 72));
    sea.setColorAt(0.15, QColor(18, 24, 58));
    sea.setColorAt(1, QColor(6, 8, 24));
    p.fillRect(area, sea);
    Lcg rng{seed};
    // Ripples, and the moon's path on the water.
    for (int i = 0; i < 140; ++i) {
        // The power of 1.4 pushes the values towards 0, so ripples crowd near the horizon: 0.5
        // becomes about 0.38. Together with the length, 3 at the top and up to 9 at the bottom,
        // this gives depth.
        const double y = area.top() + std::pow(rng.Unit(), 1.4) * area.height();
        const double x = area.left() + rng.Unit() * area.width();
        const double len = 2 + 6 * rng.Unit() * (y - area.top()) / area.height() + 1;
        p.setPen(QPen(QColor(120, 130, 190, 60), 0.6));
        p.drawLine(QPointF(x, y), QPointF(x + len, y));
    }
    // The number of streaks follows the height: 36 for the far sea of 40 units, 12 for the strip
    // of 14. The reflection is therefore about equally dense in both.
    const int streaks = static_cast<int>(area.height() * 0.9);
    for (int i = 0; i < streaks; ++i) {
        const double t = static_cast<double>(i) / streaks;
        const double y = area.top() + 2 + t * area.height() * 0.9;
        // Towards the viewer the path widens from 2 to at most 11 on each side, strays up to 5
        // sideways, and fades from alpha 110 towards 40.
        const double half = 2 + 9 * t * (0.6 + 0.4 * rng.Unit());
        const double x = moonX + (rng.Unit() - 0.5) * 10 * t;
        p.setPen(QPen(QColor(255, 236, 180, static_cast<int>(110 - 70 * t)), 0.7));
        p.drawLine(QPointF(x - half, y), QPointF(x + half, y));
    }
}

// Far shore: low hills with a few lit windows.
void Shore(QPainter& p, double left, double right, double horizon, uint32_t seed)
{
    Lcg rng{seed};
    QPainterPath hills;
    hills.moveTo(left, horizon);
    // One ridge point every 12 units, 4 to 13 above the horizon. The path starts and ends on the
    // horizon, so the base is flat and meets the sea that is painted afterwards.
    for (double x = left; x <= right; x += 12)
        hills.lineTo(x, horizon - 4 - 9 * rng.Unit());
    hills.lineTo(right, horizon);
    hills.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(22, 18, 40));
    p.drawPath(hills);
    for (int i = 0; i < 10; ++i) {
        const QPointF at(left + rng.Unit() * (right - left), horizon - 1.5 - 4 * rng.Unit());
        p.setBrush(QColor(255, 210, 120, 200));
        p.drawEllipse(at, 0.6, 0.6);
    }
}

// ---------------------------------------------------------------- the building

void Bricks(QPainter& p, const QRectF& area, uint32_t seed, QColor light, QColor dark)
{
    p.save();
    // Whole bricks are laid past the edges and cut by this clip. It replaces any clip the caller
    // had set, which the restore at the end brings back.
    p.setClipRect(area);
    p.fillRect(area, kMortar);
    Lcg rng{seed};
    const double bw = 15, bh = 6.5;
    int row = 0;
    for (double y = area.top(); y < area.bottom(); y += bh, ++row) {
        // Odd rows start half a brick, 7.5, further left, which makes the running bond; starting
        // outside the area also avoids a gap at its left edge.
        const double shift = (row % 2) ? bw / 2 : 0;
        for (double x = area.left() - shift; x < area.right(); x += bw) {
            const double t = rng.Unit();
            QLinearGradient g(0, y, 0, y + bh);
            const QColor c = Mix(dark, light, 0.35 + 0.65 * t);
            g.setColorAt(0, c.lighter(112));
            g.setColorAt(1, c.darker(118));
            p.setPen(Qt::NoPen);
            p.setBrush(g);
            // The brick is inset by 0.6 and is 1.3 smaller than its cell, so joints 1.3 wide show
            // the mortar filled in beforehand.
            p.drawRoundedRect(QRectF(x + 0.6, y + 0.6, bw - 1.3, bh - 1.3), 0.8, 0.8);
        }
    }
    p.restore();
}

// Paints only the ring between the two rectangles. What lies inside the inner one stays as it was,
// so callers can fill the opening before or after.
void WoodFrame(QPainter& p, const QRectF& outer, const QRectF& inner)
{
    QPainterPath frame;
    frame.addRect(outer);
    frame.addRect(inner);
    // With the odd-even rule a point inside both rectangles counts as outside; the winding rule
    // would fill the opening with wood.
    frame.setFillRule(Qt::OddEvenFill);
    QLinearGradient g(outer.topLeft(), outer.bottomLeft());
    g.setColorAt(0, kWoodLight);
    g.setColorAt(1, kWood);
    p.setPen(InkPen(1));
    p.setBrush(g);
    p.drawPath(frame);
    // A bevel line halfway in.
    p.setPen(QPen(QColor(255, 220, 160, 70), 0.6));
    p.setBrush(Qt::NoBrush);
    p.drawRect(outer.adjusted(2, 2, -2, -2).intersected(outer));
}

void Lintel(QPainter& p, const QRectF& r)
{
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, kStone.lighter(110));
    g.setColorAt(1, kStone.darker(130));
    p.setPen(InkPen(0.8));
    p.setBrush(g);
    p.drawRect(r);
    // Keystone.
    const double cx = r.center().x();
    // The keystone tapers from 8 wide to 6 and stands 2 above the beam. It shares the beam's pen
    // and brush and is drawn over it.
    p.drawPolygon(QPolygonF{{cx - 4, r.top() - 2}, {cx + 4, r.top() - 2}, {cx + 3, r.bottom()}, {cx - 3, r.bottom()}});
}

// Takes the top left corner of the window opening and decorates around it. The opening itself is
// not filled here: the bricks stay visible until something is put on top, as TitlePicture does
// with its lit panes.
void WindowSurround(QPainter& p, int x, int y)
{
    const double s = layout::kWindowSize;
    Glow(p, QPointF(x + s / 2, y + s / 2), 50, 44, kLamp, 0.34);
    Lintel(p, QRectF(x - 8, y - 12, s + 16, 6));
    // The frame is 5 wide at the sides and 6 at the top, but ends level with the opening at the
    // bottom, where the sill takes over.
    WoodFrame(p, QRectF(x - 5, y - 6, s + 10, s + 6), QRectF(x, y, s, s));
    // Sill, lit from inside.
    QLinearGradient sill(0, y + s, 0, y + s + 7);
    sill.setColorAt(0, QColor(222, 170, 104));
    sill.setColorAt(1, kWoodDark);
    p.setPen(InkPen(1));
    p.setBrush(sill);
    p.drawRect(QRectF(x - 9, y + s, s + 18, 6));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 70));
    p.drawRect(QRectF(x - 7, y + s + 6, s + 14, 2.5));
}

void Awning(QPainter& p, const QRectF& r)
{
    const int stripes = 8;
    const double w = r.width() / stripes;
    QPainterPath shape;
    shape.moveTo(r.left() + 4, r.top());
    shape.lineTo(r.right() - 4, r.top());
    shape.lineTo(r.right(), r.bottom() - 3);
    // The lower edge runs from right to left in eight scallops. They join at 3 above the bottom
    // and their control points lie 3 below it, so the lowest point of a curve falls exactly on
    // r.bottom().
    for (int i = stripes; i > 0; --i)
        shape.quadTo(r.left() + (i - 0.5) * w, r.bottom() + 3, r.left() + (i - 1) * w, r.bottom() - 3);
    shape.closeSubpath();
    p.save();
    p.setClipPath(shape);
    for (int i = 0; i < stripes; ++i) {
        QLinearGradient g(0, r.top(), 0, r.bottom());
        const QColor c = (i % 2) ? QColor(240, 226, 196) : QColor(178, 30, 40);
        g.setColorAt(0, c.darker(125));
        g.setColorAt(1, c);
        p.fillRect(QRectF(r.left() + i * w - 0.5 - (i - stripes / 2.0) * 0.8, r.top(), w + 1.6, r.height() + 4), g);
    }
    p.restore();
    // The outline waits until the clip is gone; under the clip the outer half of its stroke would
    // be lost.
    p.setPen(InkPen(0.9));
    p.setBrush(Qt::NoBrush);
    p.drawPath(shape);
}

// The doorway as it looks when the gate's picture is blank: the door shut, dark.
void Doorway(QPainter& p)
{
    using namespace layout;
    // Position and size come from the layout constants, as for the windows.
    const QRectF gate(kGateX, kGateY, kGateW, kGateH);
    Glow(p, gate.center(), 60, 70, kLamp, 0.25);
    // Stone surround.
    QLinearGradient stone(0, gate.top() - 9, 0, gate.bottom());
    stone.setColorAt(0, kStone.lighter(105));
    stone.setColorAt(1, kStone.darker(140));
    p.setPen(InkPen(1));
    p.setBrush(stone);
    // Stone, wood and door are stacked from the outside in: the stone stands out by 8, the frame
    // by 4, and the door fills the gate itself. At the bottom they go only 1 beyond, so the
    // surround stands on the ground and does not close below.
    p.drawRect(gate.adjusted(-8, -8, 8, 1));
    WoodFrame(p, gate.adjusted(-4, -4, 4, 1), gate);
    QLinearGradient g(gate.topLeft(), gate.bottomLeft());
    g.setColorAt(0, QColor(64, 38, 22));
    g.setColorAt(1, QColor(36, 22, 14));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRect(gate);
    p.setPen(QPen(QColor(20, 12, 8), 1));
    p.drawLine(QPointF(gate.center().x(), gate.top()), QPointF(gate.center().x(), gate.bottom()));
    for (double x : {gate.left() + 5, gate.center().x() + 5})
        for (double y : {gate.top() + 8, gate.top() + 52}) {
            p.setPen(QPen(QColor(20, 12, 8, 200), 0.8));
            p.setBrush(QColor(50, 30, 18));
            // The comparison with top + 40 tells the two rows apart: the upper panels start at top
            // + 8 and are 36 high, the lower ones start at top + 52 and are 34 high.
            p.drawRect(QRectF(x, y, 22, y < gate.top() + 40 ? 36 : 34));
        }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(120, 96, 60));
    p.drawEllipse(QPointF(gate.center().x() - 4, gate.top() + 50), 1.4, 1.4);
    p.drawEllipse(QPointF(gate.center().x() + 4, gate.top() + 50), 1.4, 1.4);
}

// The point given is where the arm is fastened. The arm goes 3 down and then out to (3, 5), the
// shade's flat side lies 6 below the point, and the light is centred 10 below it, beneath the
// shade.
void SignLamp(QPainter& p, QPointF at)
{
    p.setPen(QPen(kInk, 1.2));
    p.drawLine(at, at + QPointF(0, 3));
    p.drawLine(at + QPointF(0, 3), at + QPointF(3, 5));
    p.setPen(InkPen(0.6));
    p.setBrush(QColor(50, 54, 50));
    p.drawChord(QRectF(at.x() + 0.5, at.y() + 3.5, 7, 5), 0, 180 * 16);
    Glow(p, at + QPointF(4, 10), 16, 10, kLamp, 0.45);
}

void NeonSign(QPainter& p, const QRectF& r, const QString& text)
{
    // Frame on the roof, bulbs along its edge.
    p.setPen(InkPen(1));
    p.setBrush(QColor(30, 18, 14));
    p.drawRoundedRect(r, 4, 4);
    p.setPen(QPen(kBrassDark, 1.4));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(r.adjusted(2, 2, -2, -2), 3, 3);
    // Bulbs are set 8 apart along the top and bottom edges. The sign in Front, from x 216 to 328,
    // gets 13 in each row, the last at 318.
    for (double x = r.left() + 6; x < r.right() - 3; x += 8) {
        for (double y : {r.top() + 2.2, r.bottom() - 2.2}) {
            Glow(p, QPointF(x, y), 3.5, QColor(255, 220, 140), 0.6);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(255, 240, 190));
            p.drawEllipse(QPointF(x, y), 0.9, 0.9);
        }
    }
    // The letter size is tied to the height of the sign, so a sign 33 high gets about 20.5.
    const QRawFont font = ArtFont(Face::Bookman, r.height() * 0.62);
    const QPainterPath letters = PlacedText(font, text, r, Align::Centre, 3);
    const QColor neon(255, 70, 140);
    // Builds the halo from five faint strokes 11, 8.8, 6.6, 4.4 and 2.2 wide. They add up along
    // the letter's line, where the opacities of 0.09 together reach about 0.38, and thin out
    // towards the edge. The solid tube and its pale core then follow on top.
    for (int i = 5; i >= 1; --i) {
        p.setPen(QPen(Alpha(neon, 0.09), i * 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(letters);
    }
    p.setPen(QPen(neon, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(letters);
    p.setPen(QPen(QColor(255, 220, 236), 0.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(letters);
}

// Draws the whole house in the coordinates of the main window. TitlePicture uses the same code
// under a smaller scale, so a change here shows in both pictures. The order matters: wall and
// trim, then windows, sign, door, awning and roof sign over them.
void Front(QPainter& p)
{
    using namespace layout;
    const QRectF front(72, 62, 400, 258);
    Bricks(p, front, 11, kBrick, kBrickDark);
    // The light falls off towards the roof and the corners.
    QLinearGradient dusk(0, front.top(), 0, front.bottom());
    dusk.setColorAt(0, QColor(10, 6, 30, 150));
    dusk.setColorAt(0.4, QColor(10, 6, 30, 40));
    dusk.setColorAt(1, QColor(10, 6, 30, 60));
    p.fillRect(front, dusk);
    // Corner pilasters with quoins.
    for (double x : {72.0, 458.0}) {
        const QRectF pil(x, 62, 14, 246);
        // The seed is taken from x, 72 or 458, so the two pilasters show different brickwork. The
        // darker colours set them off from the wall behind.
        Bricks(p, pil, static_cast<uint32_t>(x), kBrick.darker(115), kBrickDark.darker(115));
        for (double y = 66; y < 306; y += 18) {
            p.setPen(InkPen(0.6));
            p.setBrush(Mix(kStone, kBrickDark, 0.35));
            // Dividing y by the step of 18 gives 3, 4, 5 and so on, so the stones alternate
            // between offset 0 and 3. At 11 wide they touch the left and the right edge of the 14
            // wide pilaster in turn.
            p.drawRect(QRectF(x + (static_cast<int>(y / 18) % 2 ? 0 : 3), y, 11, 8));
        }
        QLinearGradient side(x, 0, x + 14, 0);
        // The comparison with 100 picks out the left pilaster, which darkens towards its left
        // edge; the right one darkens towards its right edge. Both thus turn away from the middle
        // of the house.
        side.setColorAt(0, QColor(0, 0, 0, x < 100 ? 90 : 0));
        side.setColorAt(1, QColor(0, 0, 0, x < 100 ? 0 : 90));
        p.fillRect(pil, side);
    }
    // Plinth.
    QLinearGradient plinth(0, 306, 0, 320);
    plinth.setColorAt(0, kStone.darker(120));
    plinth.setColorAt(1, kStone.darker(190));
    p.setPen(InkPen(1));
    p.setBrush(plinth);
    // The plinth starts at 306 and hides the last two units of the pilasters, which run on to 308.
    p.drawRect(QRectF(68, 306, 408, 14));
    // Cornice with dentils, and the band between the storeys.
    QLinearGradient cornice(0, 44, 0, 62);
    cornice.setColorAt(0, kWoodLight);
    cornice.setColorAt(1, kWoodDark);
    p.setBrush(cornice);
    p.drawRect(QRectF(62, 44, 420, 12));
    p.setBrush(kWood);
    p.drawRect(QRectF(66, 56, 412, 6));
    p.setPen(Qt::NoPen);
    p.setBrush(kWoodDark);
    // Blocks of 3.5 at a step of 7 leave gaps as wide as the blocks.
    for (double x = 70; x < 476; x += 7)
        p.drawRect(QRectF(x, 57, 3.5, 4));
    p.setPen(InkPen(1));
    QLinearGradient band(0, 158, 0, 166);
    band.setColorAt(0, kStone);
    band.setColorAt(1, kStone.darker(160));
    p.setBrush(band);
    p.drawRect(QRectF(68, 158, 408, 7));

    for (int i = 0; i < 9; ++i)
        WindowSurround(p, kWindowX[i], kWindowY[i]);

    // Sign board behind the hint line, hung from the band, lit from above.
    const QRectF sign(154, 172, 230, 27);
    p.setPen(QPen(kInk, 1.2));
    // The hangers start at 165, the lower edge of the stone band, and end at the top of the board.
    // The two lamps are fastened at the same height.
    p.drawLine(QPointF(sign.left() + 14, 165), QPointF(sign.left() + 14, sign.top()));
    p.drawLine(QPointF(sign.right() - 14, 165), QPointF(sign.right() - 14, sign.top()));
    QLinearGradient board(sign.topLeft(), sign.bottomLeft());
    board.setColorAt(0, QColor(46, 26, 16));
    board.setColorAt(1, QColor(20, 10, 6));
    p.setPen(InkPen(1));
    p.setBrush(board);
    p.drawRoundedRect(sign, 5, 5);
    p.setPen(QPen(kBrass, 1.3));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(sign.adjusted(2.5, 2.5, -2.5, -2.5), 3, 3);
    p.setPen(Qt::NoPen);
    p.setBrush(kBrass);
    for (QPointF c : {sign.topLeft() + QPointF(6, 6), sign.topRight() + QPointF(-6, 6),
                      sign.bottomLeft() + QPointF(6, -6), sign.bottomRight() + QPointF(-6, -6)})
        p.drawEllipse(c, 1.2, 1.2);
    SignLamp(p, QPointF(200, 165));
    SignLamp(p, QPointF(334, 165));

    Doorway(p);
    // The awning must follow the doorway, whose surround it overlaps, and the sign board, over
    // whose lower edge it reaches by 3.
    Awning(p, QRectF(226, 196, 92, 17));

    // The bar's name in neon on the roof.
    p.setPen(QPen(kInk, 2));
    // These two struts bridge the gap between the neon sign, which ends at y 43, and the cornice,
    // which starts at 44. The sign is drawn after them and hides their upper ends.
    p.drawLine(QPointF(240, 42), QPointF(236, 46));
    p.drawLine(QPointF(304, 42), QPointF(308, 46));
    NeonSign(p, QRectF(216, 10, 112, 33), QStringLiteral("BAR"));
}

void Barrel(QPainter& p, const QRectF& r)
{
    QLinearGradient g(r.left(), 0, r.right(), 0);
    g.setColorAt(0, kWoodDark);
    g.setColorAt(0.35, kWoodLight);
    g.setColorAt(1, kWoodDark.darker(130));
    QPainterPath b;
    b.moveTo(r.left() + 3, r.top());
    b.lineTo(r.right() - 3, r.top());
    // The control point is 5 outside the corner, but the curve goes only half as far, so at mid
    // height the side is 0.5 inside r. The hoops end at that same 0.5 although the wood is
    // narrower where they sit, so they stand out slightly.
    b.quadTo(r.right() + 2, r.center().y(), r.right() - 3, r.bottom());
    b.lineTo(r.left() + 3, r.bottom());
    b.quadTo(r.left() - 2, r.center().y(), r.left() + 3, r.top());
    p.setPen(InkPen(1));
    p.setBrush(g);
    p.drawPath(b);
    p.setPen(QPen(QColor(60, 60, 66), 1.6));
    for (double t : {0.18, 0.82}) {
        const double y = r.top() + r.height() * t;
        p.drawLine(QPointF(r.left() + 0.5, y), QPointF(r.right() - 0.5, y));
    }
    p.setPen(QPen(QColor(30, 18, 10, 120), 0.6));
    for (double t : {0.3, 0.5, 0.7})
        p.drawLine(QPointF(r.left() + r.width() * t, r.top() + 1), QPointF(r.left() + r.width() * t, r.bottom() - 1));
}

void LampPost(QPainter& p, double x, double top, double bottom)
{
    // The glow comes first to stay behind the post. The measures hang on top: the glass lies
    // between top + 2 and top + 14, where the post begins, and the tip of the cap is 4 above top.
    Glow(p, QPointF(x, top + 8), 60, kLamp, 0.35);
    QLinearGradient g(x - 2, 0, x + 2, 0);
    g.setColorAt(0, QColor(60, 62, 60));
    g.setColorAt(1, QColor(20, 22, 22));
    p.setPen(InkPen(0.8));
    p.setBrush(g);
    p.drawRect(QRectF(x - 1.8, top + 14, 3.6, bottom - top - 14));
    p.drawRect(QRectF(x - 4, bottom - 6, 8, 6));
    QRadialGradient glass(QPointF(x, top + 8), 7);
    glass.setColorAt(0, QColor(255, 250, 220));
    glass.setColorAt(1, kLamp);
    p.setBrush(glass);
    p.drawPolygon(QPolygonF{{x - 5, top + 2}, {x + 5, top + 2}, {x + 3.5, top + 14}, {x - 3.5, top + 14}});
    p.setBrush(QColor(30, 30, 30));
    p.drawPolygon(QPolygonF{{x - 7, top + 2}, {x, top - 4}, {x + 7, top + 2}});
    p.drawRect(QRectF(x - 4.5, top + 13.5, 9, 2));
}

// Lays the boards between top and edge, then the light on them and the front beam. The beam adds 7
// below edge, so in Scene the deck that ends at 388 is closed at 395, where the near water begins.
void Deck(QPainter& p, double top, double edge, double width)
{
    QLinearGradient g(0, top, 0, edge);
    g.setColorAt(0, QColor(92, 60, 36));
    g.setColorAt(1, QColor(64, 40, 24));
    p.fillRect(QRectF(0, top, width, edge - top), g);
    Lcg rng{77};
    double y = top;
    double h = 4.5;
    while (y < edge) {
        // Cuts the last row off at the edge. From 320 to 388 the ninth row starts at about 384 and
        // would be nearly 15 high; only 4 remain.
        const double bottom = std::min(y + h, edge);
        // A row starts up to 60 left of the picture, so the joints do not line up between rows.
        // The next joint follows after 50 to 90.
        for (double x = -60 * rng.Unit(); x < width; x += 50 + 40 * rng.Unit()) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(255, 220, 170, static_cast<int>(14 * rng.Unit())));
            p.drawRect(QRectF(x, y, 60, bottom - y));
            p.setPen(QPen(QColor(28, 16, 8, 160), 0.7));
            p.drawLine(QPointF(x, y), QPointF(x, bottom));
        }
        p.setPen(QPen(QColor(28, 16, 8, 210), 0.9));
        p.drawLine(QPointF(0, y), QPointF(width, y));
        y += h;
        // Each row is 16 percent higher than the one before, 4.5, 5.2, 6.1 and so on, which makes
        // the boards seem to come closer.
        h *= 1.16;
    }
    // Light from the windows and the door on the boards.
    for (double x : {128.0, 200.0, 272.0, 352.0, 424.0})
        Glow(p, QPointF(x, top + 4), 44, 16, kLamp, 0.28);
    // Front beam, posts in the water.
    QLinearGradient beam(0, edge, 0, edge + 7);
    beam.setColorAt(0, kWood);
    beam.setColorAt(1, kWoodDark.darker(140));
    p.setPen(InkPen(1));
    p.setBrush(beam);
    // The ends lie 2 outside the picture on both sides, so only the upper and lower outlines are
    // seen.
    p.drawRect(QRectF(-2, edge, width + 4, 7));
}

void Posts(QPainter& p, double top, double bottom, double width)
{
    for (double x = 30; x < width; x += 88) {
        QLinearGradient g(x - 4, 0, x + 4, 0);
        g.setColorAt(0, kWoodDark);
        g.setColorAt(0.4, kWood);
        g.setColorAt(1, kWoodDark.darker(150));
        p.setPen(InkPen(0.8));
        p.setBrush(g);
        // Runs 2 past the bottom so that the outline at the foot stays out of the picture.
        p.drawRect(QRectF(x - 4, top, 8, bottom - top + 2));
        p.setPen(QPen(QColor(255, 220, 160, 60), 0.6));
        p.drawLine(QPointF(x - 6, bottom - 4), QPointF(x + 6, bottom - 4));
    }
}

// A railing along the far edge of the deck beside the building.
void Railing(QPainter& p, double left, double right, double deck)
{
    p.setPen(QPen(QColor(40, 26, 18), 1.4));
    p.drawLine(QPointF(left, deck - 13), QPointF(right, deck - 13));
    p.setPen(QPen(QColor(40, 26, 18), 1));
    p.drawLine(QPointF(left, deck - 7), QPointF(right, deck - 7));
    // Posts rise 15 above the deck and so stand 2 above the top rail. They are drawn after the
    // rails and cover them where they cross.
    for (double x = left + 4; x < right; x += 14) {
        p.setPen(QPen(QColor(40, 26, 18), 2));
        p.drawLine(QPointF(x, deck - 15), QPointF(x, deck));
    }
}

// Draws only the board, its two captions and a dividing line; the space to the right of the
// captions stays empty. The words go on last so that the chalk smudges lie beneath them.
void Chalkboard(QPainter& p)
{
    const QRectF board(482, 250, 97, 70);
    // Easel legs.
    p.setPen(QPen(kInk, 4, Qt::SolidLine, Qt::RoundCap));
    // The legs are stroked in ink and then narrower in wood, giving an outline of 0.8. All three
    // inked lines come before the wood, and the board drawn afterwards covers the upper ends.
    p.drawLine(QPointF(492, 316), QPointF(486, 348));
    p.drawLine(QPointF(568, 316), QPointF(574, 348));
    p.drawLine(QPointF(530, 244), QPointF(530, 340));
    p.setPen(QPen(kWood, 2.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(492, 316), QPointF(486, 348));
    p.drawLine(QPointF(568, 316), QPointF(574, 348));
    p.drawLine(QPointF(530, 244), QPointF(530, 340));
    QLinearGradient frame(board.topLeft(), board.bottomLeft());
    frame.setColorAt(0, kWoodLight);
    frame.setColorAt(1, kWood);
    p.setPen(InkPen(1));
    p.setBrush(frame);
    p.drawRoundedRect(board, 3, 3);
    QLinearGradient slate(board.topLeft(), board.bottomRight());
    slate.setColorAt(0, QColor(38, 48, 42));
    slate.setColorAt(1, QColor(18, 24, 22));
    p.setBrush(slate);
    p.drawRect(board.adjusted(4, 4, -4, -4));
    // Chalk smudges.
    Lcg rng{31};
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 12; ++i) {
        p.setBrush(QColor(220, 220, 210, 12));
        p.drawEllipse(QPointF(490 + rng.Unit() * 80, 258 + rng.Unit() * 54), 8 + 6 * rng.Unit(), 3);
    }
    const QRawFont caption = ArtFont(Face::Sans, 9.5);
    const QColor chalk(236, 232, 214);
    DrawText(p, PlacedText(caption, QStringLiteral("SCORE"), QRectF(489, 264, 44, 19), Align::Left), chalk);
    DrawText(p, PlacedText(caption, QStringLiteral("TIME"), QRectF(489, 296, 44, 16), Align::Left), chalk);
    p.setPen(QPen(Alpha(chalk, 0.6), 0.8));
    p.drawLine(QPointF(490, 288.5), QPointF(572, 288.5));
    p.drawPolyline(QPolygonF{{495, 258}, {545, 257}, {571, 258.5}});
}

// A coil of rope on the boards.
void Rope(QPainter& p, QPointF c)
{
    Glow(p, c + QPointF(0, 3), 16, 4, QColor(0, 0, 0), 0.6);
    for (int i = 0; i < 4; ++i) {
        // The rings shrink from 13 by 5 to 4 by 1.7 while each lies 1.6 higher, which stacks them
        // into a coil. Ink and rope of one ring must both be done before the next, so that the
        // upper ring covers the lower.
        const double rx = 13 - i * 3, ry = 5 - i * 1.1;
        p.setPen(QPen(kInk, 3.2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(c - QPointF(0, i * 1.6), rx, ry);
        p.setPen(QPen(QColor(196, 160, 100), 2));
        p.drawEllipse(c - QPointF(0, i * 1.6), rx, ry);
    }
    p.setPen(QPen(kInk, 3.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(c + QPointF(12, 2), c + QPointF(26, 8));
    p.setPen(QPen(QColor(196, 160, 100), 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(c + QPointF(12, 2), c + QPointF(26, 8));
}

// A gull asleep on the sign.
void Gull(QPainter& p, QPointF feet)
{
    p.setPen(InkPen(0.8));
    p.setBrush(QColor(226, 226, 236));
    QPainterPath body;
    // Points are given relative to the feet, with the legs ending at offset 0. A caller can
    // therefore scale the bird about the spot it stands on.
    body.moveTo(feet + QPointF(-9, -5));
    body.cubicTo(feet + QPointF(-6, -12), feet + QPointF(4, -12), feet + QPointF(7, -7));
    body.lineTo(feet + QPointF(11, -6));
    body.cubicTo(feet + QPointF(6, -2), feet + QPointF(-4, -1), feet + QPointF(-9, -5));
    p.drawPath(body);
    p.setBrush(QColor(120, 124, 140));
    QPainterPath wing;
    wing.moveTo(feet + QPointF(-8, -6));
    wing.cubicTo(feet + QPointF(-4, -10), feet + QPointF(3, -9), feet + QPointF(5, -6));
    wing.cubicTo(feet + QPointF(0, -4.5), feet + QPointF(-5, -4.5), feet + QPointF(-8, -6));
    p.drawPath(wing);
    p.setBrush(QColor(236, 236, 244));
    p.drawEllipse(feet + QPointF(5.5, -10.5), 3, 2.8);
    p.setBrush(QColor(230, 180, 40));
    p.drawPolygon(QPolygonF{feet + QPointF(8, -11), feet + QPointF(11.5, -10), feet + QPointF(8, -9.4)});
    p.setPen(QPen(kInk, 0.7));
    p.drawLine(feet + QPointF(4.6, -10.8), feet + QPointF(6, -10.6));
    p.setPen(QPen(QColor(230, 160, 40), 0.9));
    p.drawLine(feet + QPointF(-1, -2.5), feet + QPointF(-1, 0));
    p.drawLine(feet + QPointF(2, -2.5), feet + QPointF(2, 0));
}

// Composes the background from back to front; later calls hide the rough edges of earlier ones, so
// moving a call can bare a seam.
void Scene(QPainter& p)
{
    using namespace layout;
    const double W = 586, H = 409;
    Sky(p, QRectF(0, 0, W, 280), 280);
    Stars(p, QRectF(0, 0, W, 240), 130, 5);
    Cloud(p, QPointF(500, 70), 120, QColor(80, 64, 110, 90));
    Cloud(p, QPointF(40, 110), 90, QColor(80, 64, 110, 70));
    Moon(p, QPointF(540, 40), 16);
    Shore(p, 0, W, 262, 3);
    // The far water starts at 262 while the sky goes on to 280, so no gap can appear at the
    // horizon. Its lower part, from 296, is covered by the deck beside the house.
    Sea(p, QRectF(0, 262, W, 40), 8, 540);
    // Deck beside the building, seen beyond the railing.
    QLinearGradient farDeck(0, 296, 0, 320);
    farDeck.setColorAt(0, QColor(56, 36, 24));
    farDeck.setColorAt(1, QColor(80, 52, 32));
    p.fillRect(QRectF(0, 296, W, 24), farDeck);
    Railing(p, 0, 74, 298);
    Railing(p, 470, W, 298);
    LampPost(p, 34, 170, 322);
    Front(p);
    Barrel(p, QRectF(6, 290, 26, 32));
    Barrel(p, QRectF(36, 294, 24, 28));
    // Comes after the lamp post and the barrels, which end at 322, and covers their last two units
    // so that they meet the deck at 320.
    Deck(p, 320, 388, W);
    // The strip left below the beam, 14 high. Another seed keeps its ripples from repeating those
    // of the far water.
    Sea(p, QRectF(0, 395, W, H - 395), 12, 540);
    Posts(p, 395, H, W);
    Rope(p, QPointF(40, 362));
    Chalkboard(p);
    p.save();
    // The feet land at y 44, the top of the cornice. The scaling follows the shift and so enlarges
    // the bird without moving its feet.
    p.translate(446, 44);
    p.scale(1.4, 1.4);
    Gull(p, QPointF(0, 0));
    p.restore();
}

// ---------------------------------------------------------------- the door

void Door(QPainter& p, Gate state)
{
    // Pressed shows the open doorway and returns early. The other states share the closed door,
    // where Hover only changes colours, pushes the leaves apart and adds light. The size of 64 by
    // 95 must agree with the one in GatePicture.
    const QRectF r(0, 0, 64, 95);
    const bool open = state == Gate::Pressed;
    if (open) {
        // The bar inside: warm light, shelves of bottles, the counter.
        QLinearGradient room(0, 0, 0, 95);
        room.setColorAt(0, QColor(255, 214, 130));
        room.setColorAt(1, QColor(190, 100, 40));
        p.fillRect(r, room);
        p.setPen(Qt::NoPen);
        for (double y : {18.0, 36.0}) {
            p.setBrush(QColor(110, 60, 26));
            p.drawRect(QRectF(10, y, 50, 3));
            for (int i = 0; i < 7; ++i) {
                // The modulo keeps the hue below 360: the last bottle on the lower shelf comes to
                // 390 and becomes 30. The y term gives the two shelves different colours.
                const QColor bottle = QColor::fromHsv((i * 47 + static_cast<int>(y) * 3) % 360, 160, 150);
                p.setBrush(bottle);
                p.drawRoundedRect(QRectF(12 + i * 6.8, y - 9, 4, 9), 1.2, 1.2);
                p.drawRect(QRectF(13.3 + i * 6.8, y - 12, 1.4, 4));
            }
        }
        p.setPen(InkPen(0.8));
        p.setBrush(QColor(120, 62, 28));
        p.drawRect(QRectF(10, 62, 56, 34));
        p.setBrush(QColor(170, 100, 46));
        p.drawRect(QRectF(8, 58, 58, 5));
        Glow(p, QPointF(36, 30), 40, QColor(255, 250, 220), 0.5);
        // The door leaf, swung inwards, seen edge-on at the left.
        QLinearGradient leaf(0, 0, 10, 0);
        leaf.setColorAt(0, kWoodDark);
        leaf.setColorAt(1, kWood);
        p.setBrush(leaf);
        // The hinged edge is the full 95 high and the far edge runs only from 6 to 89, which makes
        // the leaf seem to recede into the room.
        p.drawPolygon(QPolygonF{{0, 0}, {10, 6}, {10, 89}, {0, 95}});
        p.setBrush(kBrass);
        p.drawEllipse(QPointF(7.5, 50), 1.4, 1.8);
        // Light spills over the threshold.
        QLinearGradient spill(0, 80, 0, 95);
        spill.setColorAt(0, QColor(255, 230, 160, 0));
        spill.setColorAt(1, QColor(255, 230, 160, 150));
        p.fillRect(QRectF(10, 80, 54, 15), spill);
        return;
    }
    const bool hover = state == Gate::Hover;
    const QColor wood = hover ? QColor(150, 92, 46) : QColor(110, 66, 34);
    QLinearGradient g(0, 0, 64, 0);
    g.setColorAt(0, wood.lighter(118));
    g.setColorAt(0.5, wood);
    g.setColorAt(1, wood.darker(135));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRect(r);
    if (hover) {
        // Ajar: a bright seam down the middle.
        Glow(p, QPointF(32, 48), 12, 60, QColor(255, 226, 150), 0.8);
        p.setBrush(QColor(255, 236, 180));
        p.drawRect(QRectF(30.5, 0, 3, 95));
    } else {
        p.setPen(QPen(kInk, 1));
        p.drawLine(QPointF(32, 0), QPointF(32, 95));
    }
    // Panels on both leaves.
    for (double x : {5.0, 37.0}) {
        // On hover the left leaf's details move from x 5 to 3.5 and the right one's from 37 to
        // 38.5, making room for the bright seam. The round windows below are placed from lx and
        // move along.
        const double lx = hover && x > 30 ? x + 1.5 : (hover ? x - 1.5 : x);
        for (double y : {38.0, 60.0}) {
            p.setPen(QPen(QColor(30, 16, 8), 0.8));
            p.setBrush(wood.darker(118));
            // Upper panels are 18 high and lower ones 28, so the lower ones end at 88, just where
            // the kick plate starts.
            p.drawRect(QRectF(lx, y, 22, y < 50 ? 18 : 28));
            p.setPen(QPen(QColor(255, 220, 170, 60), 0.6));
            p.drawLine(QPointF(lx + 1, y + 1), QPointF(lx + 21, y + 1));
        }
        // A round window in each leaf, glowing.
        const QPointF c(lx + 11, 18);
        QRadialGradient glass(c, 9);
        glass.setColorAt(0, hover ? QColor(255, 250, 220) : QColor(255, 220, 140));
        glass.setColorAt(1, hover ? QColor(255, 190, 90) : QColor(190, 110, 40));
        p.setPen(QPen(kBrassDark, 2));
        p.setBrush(glass);
        p.drawEllipse(c, 8, 8);
        p.setPen(QPen(kBrass, 0.8));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(c, 8.6, 8.6);
    }
    // Handles.
    p.setPen(InkPen(0.6));
    p.setBrush(kBrass);
    // The handles mirror each other about the seam at x 32 and keep their place in both states.
    p.drawRoundedRect(QRectF(26, 44, 2.4, 10), 1, 1);
    p.drawRoundedRect(QRectF(35.6, 44, 2.4, 10), 1, 1);
    // Kick plates.
    QLinearGradient plate(0, 86, 0, 95);
    plate.setColorAt(0, kBrass);
    plate.setColorAt(1, kBrassDark);
    p.setBrush(plate);
    p.setPen(InkPen(0.5));
    p.drawRect(QRectF(0.5, 88, 63, 7));
    if (hover) {
        p.setPen(QPen(QColor(255, 236, 170), 1.6));
        p.setBrush(Qt::NoBrush);
        // The inset of 0.8 is half the pen's width, so the whole stroke stays within the picture.
        p.drawRect(r.adjusted(0.8, 0.8, -0.8, -0.8));
    }
}

} // namespace

QImage MainBackground()
{
    // The size must equal W and H in Scene, which are written out there a second time.
    return Opaque(Draw(586, 409, 2, Scene));
}

QImage GatePicture(Gate state)
{
    return Opaque(Draw(64, 95, 4, [state](QPainter& p) {
        // Some shapes overrun the picture, such as the counter that extends to x 66, and are cut
        // here.
        p.setClipRect(QRectF(0, 0, 64, 95));
        Door(p, state);
    }));
}

QImage TitlePicture()
{
    return Opaque(Draw(318, 231, 2, [](QPainter& p) {
        const double W = 318, H = 231;
        Sky(p, QRectF(0, 0, W, 160), 160);
        Stars(p, QRectF(0, 0, W, 140), 70, 9);
        Cloud(p, QPointF(70, 40), 110, QColor(90, 70, 120, 80));
        Moon(p, QPointF(262, 34), 14);
        Shore(p, 0, W, 160, 4);
        Sea(p, QRectF(0, 160, W, H - 160), 21, 262);
        // The bar on its pier, small in the distance.
        p.save();
        p.translate(94, 110);
        // At 0.3 the house spans about x 115.6 to 235.6, and its base at 320 lands on 110 + 96 =
        // 206, the top of the small deck drawn below.
        p.scale(0.3, 0.3);
        Front(p);
        for (int i = 0; i < 9; ++i) {
            // Front leaves the openings showing brick, so here each one is filled with light and a
            // strip of curtain on both sides. This happens inside the same transform and therefore
            // uses the layout positions unscaled.
            const QRectF w(layout::kWindowX[i], layout::kWindowY[i], layout::kWindowSize, layout::kWindowSize);
            QLinearGradient lit(w.topLeft(), w.bottomLeft());
            lit.setColorAt(0, QColor(255, 220, 140));
            lit.setColorAt(1, QColor(220, 130, 50));
            p.fillRect(w, lit);
            p.fillRect(QRectF(w.left(), w.top(), 9, w.height()), QColor(150, 24, 34));
            p.fillRect(QRectF(w.right() - 9, w.top(), 9, w.height()), QColor(150, 24, 34));
        }
        p.restore();
        p.setPen(Qt::NoPen);
        QLinearGradient deck(0, 206, 0, 214);
        deck.setColorAt(0, QColor(92, 60, 36));
        deck.setColorAt(1, QColor(54, 34, 20));
        p.setBrush(deck);
        p.drawRect(QRectF(70, 206, 178, 8));
        for (double x = 78; x < 248; x += 24) {
            p.setBrush(kWoodDark);
            p.drawRect(QRectF(x, 214, 3, 17));
        }
        // The name in neon over the bar.
        const QRawFont font = ArtFont(Face::Bookman, 44);
        // The letters are laid out once, and the same path serves the halo, the filled text and
        // the highlight, which keeps the three aligned.
        const QPainterPath title = PlacedText(font, QStringLiteral("PIERGLOW"), QRectF(0, 48, W, 50), Align::Centre, 1);
        const QColor neon(255, 176, 70);
        for (int i = 6; i >= 1; --i) {
            p.setPen(QPen(Alpha(neon, 0.08), i * 3.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.setBrush(Qt::NoBrush);
            p.drawPath(title);
        }
        QLinearGradient fill(0, 52, 0, 96);
        fill.setColorAt(0, QColor(255, 246, 200));
        fill.setColorAt(0.5, QColor(255, 196, 90));
        fill.setColorAt(1, QColor(230, 110, 40));
        DrawText(p, title, fill, kInk, 2.6);
        p.setPen(QPen(QColor(255, 250, 230, 200), 0.6));
        p.setBrush(Qt::NoBrush);
        // A thin light copy, shifted up and to the left by 0.4, gives the letters a lit edge.
        p.drawPath(title.translated(-0.4, -0.4));
        // Keep the notice's strip dark.
        QLinearGradient strip(0, 190, 0, 231);
        strip.setColorAt(0, QColor(4, 4, 14, 0));
        // The strip is nearly dark after a fifth of its 41 units, at about y 198. It is painted
        // last and so also dims the deck and its posts.
        strip.setColorAt(0.2, QColor(4, 4, 14, 210));
        strip.setColorAt(1, QColor(4, 4, 14, 240));
        p.fillRect(QRectF(0, 190, W, 41), strip);
    }));
}

QImage AboutPicture()
{
    return Opaque(Draw(83, 95, 4, [](QPainter& p) {
        // A cocktail glass in neon on the brick wall.
        Bricks(p, QRectF(0, 0, 83, 95), 41, kBrick.darker(130), kBrickDark.darker(140));
        Glow(p, QPointF(41, 44), 46, QColor(255, 80, 150), 0.35);
        QPainterPath glass;
        // The glass consists of separate strokes: the bowl with the stem, the foot, and the piece
        // joining them. The bowl and foot are symmetrical about x 42.
        glass.moveTo(42, 48);
        glass.lineTo(18, 22);
        glass.lineTo(66, 22);
        glass.lineTo(42, 48);
        glass.lineTo(42, 70);
        glass.moveTo(30, 74);
        glass.lineTo(54, 74);
        glass.moveTo(42, 70);
        glass.lineTo(42, 74);
        const QColor neon(255, 90, 160);
        // Four faint strokes from 9.6 down to 2.4 wide pile up towards the line and form the halo,
        // as on the roof sign.
        for (int i = 4; i >= 1; --i) {
            p.setPen(QPen(Alpha(neon, 0.12), i * 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.drawPath(glass);
        }
        p.setPen(QPen(neon, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(glass);
        p.setPen(QPen(QColor(255, 226, 240), 0.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(glass);
        // Olive on a stick.
        const QColor green(140, 255, 120);
        p.setPen(QPen(Alpha(green, 0.3), 5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(30, 12), QPointF(46, 34));
        p.setPen(QPen(green, 1.6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(30, 12), QPointF(46, 34));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(40, 26), 4, 4);
        // Brass frame.
        p.setPen(QPen(kBrassDark, 3));
        p.setBrush(Qt::NoBrush);
        // The rectangle is inset by 1.5, half of the wide pen, so the dark frame reaches exactly
        // from 0 to 83 and from 0 to 95. The thin bright line drawn next runs along its middle.
        p.drawRect(QRectF(1.5, 1.5, 80, 92));
        p.setPen(QPen(kBrass, 1));
        p.drawRect(QRectF(1.5, 1.5, 80, 92));
    }));
}

} // namespace gen
