// The four items left on the deck, and the program's icon.

#include "Art.h"
#include "Kit.h"

#include <QLinearGradient>
#include <QRadialGradient>

#include <cmath>

namespace gen {
namespace {

using namespace colour;

// A soft shadow on the boards and a faint halo that marks a thing to pick up.
void Spot(QPainter& p, QPointF foot, double width)
{
    // The halo goes down first so that the dark shadow lies on top of it. Both sizes follow
    // `width`: at 44, the halo is 33 wide to each side and the shadow 24.2, while their heights
    // stay fixed at 22 and 4.5.
    Glow(p, foot - QPointF(0, 14), width * 0.75, 22, QColor(255, 230, 160), 0.28);
    Glow(p, foot, width * 0.55, 4.5, QColor(0, 0, 0), 0.7);
}

// The gun is built around its own origin at (30, 26) and turned by -8 degrees, which lifts the
// muzzle because y runs downwards. Spot is called before the transform, so the shadow stays level
// on the boards.
void Handgun(QPainter& p)
{
    Spot(p, QPointF(30, 41), 44);
    p.save();
    p.translate(30, 26);
    p.rotate(-8);
    // Gradient coordinates are in the gun's turned space, so the shading tilts with the metal, and
    // one ramp runs over barrel, cylinder, frame and hammer alike.
    QLinearGradient steel(0, -8, 0, 4);
    steel.setColorAt(0, QColor(214, 220, 232));
    steel.setColorAt(0.45, QColor(128, 134, 150));
    steel.setColorAt(1, QColor(44, 46, 58));
    QPainterPath gun;
    gun.addRoundedRect(QRectF(-4, -6.5, 26, 5), 1, 1);     // barrel
    gun.addRoundedRect(QRectF(-8, -8, 12, 10), 3, 3);      // cylinder
    gun.addRect(QRectF(-14, -8, 8, 9));                    // frame
    gun.addRect(QRectF(19, -8.5, 2.4, 2.4));               // sight
    QPainterPath hammer;
    hammer.moveTo(-14, -6);
    hammer.lineTo(-18.5, -11);
    hammer.lineTo(-16.5, -12);
    hammer.lineTo(-11, -8);
    gun.addPath(hammer);
    p.setPen(InkPen(1.1));
    p.setBrush(steel);
    // The parts overlap. Merging them with simplified() leaves one outer contour; without it the
    // pen would draw the inner edges, and the path's default odd-even fill would leave holes where
    // two parts cross.
    p.drawPath(gun.simplified());
    p.setPen(QPen(QColor(40, 40, 50), 0.6));
    for (double x : {-6.0, -2.0, 2.0})
        p.drawLine(QPointF(x, -7), QPointF(x, 1));
    p.setPen(QPen(QColor(255, 255, 255, 150), 0.8));
    p.drawLine(QPointF(-2, -5.6), QPointF(20, -5.6));
    // Grip with its wood grain, trigger and guard.
    QLinearGradient wood(-18, 0, -8, 0);
    wood.setColorAt(0, QColor(90, 46, 20));
    wood.setColorAt(1, QColor(170, 98, 46));
    QPainterPath grip;
    grip.moveTo(-14, 0);
    grip.lineTo(-7, 0);
    grip.cubicTo(-8, 6, -8, 10, -6.5, 15);
    grip.lineTo(-15.5, 15);
    grip.cubicTo(-17.5, 10, -17, 4, -14, 0);
    p.setPen(InkPen(1.1));
    p.setBrush(wood);
    p.drawPath(grip);
    p.setPen(QPen(QColor(60, 28, 10, 160), 0.5));
    // Five grain lines, at y = 3, 5.5, 8, 10.5 and 13. Each drops by 1 towards the right, so the
    // last ends at 14, just above the foot of the grip at 15.
    for (double y = 3; y < 14; y += 2.5)
        p.drawLine(QPointF(-15, y), QPointF(-8.5, y + 1));
    p.setPen(InkPen(1.1));
    p.setBrush(Qt::NoBrush);
    // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock. Starting
    // at 180 and sweeping 180 therefore draws the lower half of the circle, which is the guard
    // under the trigger.
    p.drawArc(QRectF(-8, -1.5, 8, 8), 180 * 16, 180 * 16);
    p.drawLine(QPointF(-4.5, 1), QPointF(-5.6, 4.2));
    p.restore();
}

// The outline runs clockwise from the top left of the neck and mirrors itself about x = 30;
// closing it draws the left side of the neck. Later parts are painted over the glass, so their
// order matters.
void Bottle(QPainter& p)
{
    Spot(p, QPointF(30, 44), 26);
    QPainterPath glass;
    glass.moveTo(26.6, 4);
    glass.lineTo(33.4, 4);
    glass.lineTo(33.4, 13);
    glass.cubicTo(33.4, 17, 40, 17, 40, 23);
    glass.lineTo(40, 42);
    glass.quadTo(40, 45, 37, 45);
    glass.lineTo(23, 45);
    glass.quadTo(20, 45, 20, 42);
    glass.lineTo(20, 23);
    glass.cubicTo(20, 17, 26.6, 17, 26.6, 13);
    glass.closeSubpath();
    // The ramp spans the body from x = 20 to 40, with its brightest point at x = 26. The narrower
    // neck, from 26.6 to 33.4, shows only the middle third of it.
    QLinearGradient amber(20, 0, 40, 0);
    amber.setColorAt(0, QColor(120, 52, 10));
    amber.setColorAt(0.3, QColor(226, 140, 40));
    amber.setColorAt(0.6, QColor(176, 86, 20));
    amber.setColorAt(1, QColor(80, 30, 6));
    p.setPen(InkPen(1.1));
    p.setBrush(amber);
    p.drawPath(glass);
    // Label, cork, shine.
    p.setPen(InkPen(0.7));
    p.setBrush(QColor(246, 232, 196));
    p.drawRect(QRectF(21.5, 26, 17, 12));
    p.setBrush(QColor(170, 24, 30));
    p.drawRect(QRectF(21.5, 29.5, 17, 4));
    p.setPen(QPen(QColor(240, 220, 160), 0.6));
    p.drawLine(QPointF(24, 31.5), QPointF(36, 31.5));
    p.setPen(InkPen(0.8));
    p.setBrush(QColor(196, 150, 96));
    // The cork reaches down to y = 6 and so hides the mouth of the glass, whose upper edge is at
    // 4.
    p.drawRoundedRect(QRectF(26.2, 1.5, 7.6, 4.5), 1, 1);
    p.setBrush(kBrass);
    p.drawRect(QRectF(26.4, 9, 7.2, 2.4));
    p.setPen(QPen(QColor(255, 250, 230, 180), 1.2, Qt::SolidLine, Qt::RoundCap));
    // The shine is half transparent and comes last, because it has to run across the label and the
    // brass band as well as the glass.
    p.drawLine(QPointF(23.2, 22), QPointF(23.2, 41));
    p.drawLine(QPointF(28.3, 6.5), QPointF(28.3, 12));
}

void Bomb(QPainter& p)
{
    Spot(p, QPointF(28, 44), 30);
    const QPointF c(27, 29);
    // The gradient centre sits up and left of the ball's centre to suggest light from there. Parts
    // of the ball further than 16 from it simply keep the last, darkest colour.
    QRadialGradient g(c - QPointF(4, 5), 16);
    g.setColorAt(0, QColor(110, 114, 130));
    g.setColorAt(0.5, QColor(40, 40, 50));
    g.setColorAt(1, QColor(10, 10, 16));
    p.setPen(InkPen(1.1));
    p.setBrush(g);
    p.drawEllipse(c, 13.5, 13.5);
    // Neck and fuse.
    p.setBrush(QColor(70, 72, 80));
    p.save();
    // This point is (8.5, -10.5) away from the ball's centre, about 13.5, so it lies on the rim.
    // That direction is 39 degrees off vertical, hence the turn of 40 that makes the neck stand
    // square on the ball. Move one and the other must follow.
    p.translate(35.5, 18.5);
    p.rotate(40);
    p.drawRect(QRectF(-3.5, -2.5, 7, 5));
    p.restore();
    QPainterPath fuse;
    fuse.moveTo(38, 15.5);
    fuse.cubicTo(41, 10, 44, 12, 46, 7);
    // The same curve is stroked twice: 2.6 wide in ink, then 1.4 in a light colour, which leaves
    // an ink edge of 0.6 on each side. The brush must be off, or the open curve would be filled.
    p.setPen(QPen(kInk, 2.6, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(fuse);
    p.setPen(QPen(QColor(210, 180, 120), 1.4, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(fuse);
    // The spark.
    Glow(p, QPointF(46.5, 6.5), 9, QColor(255, 200, 80), 0.8);
    p.setPen(QPen(QColor(220, 80, 20), 0.5));
    p.setBrush(QColor(255, 220, 70));
    p.drawPolygon(Star(QPointF(46.5, 6.5), 5.5, 2, 8, 0.2));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(46.5, 6.5), 1.3, 1.3);
    p.setBrush(QColor(255, 255, 255, 150));
    p.drawEllipse(c + QPointF(-5, -6), 3.2, 2.2);
}

// Painted from back to front: bells and legs first, then the case, which covers the round caps of
// the legs where they meet it, then the face, marks and hands.
void Clock(QPainter& p)
{
    Spot(p, QPointF(30, 45), 30);
    const QPointF c(30, 27);
    // Bells and hammer.
    p.setPen(InkPen(1));
    QLinearGradient bell(0, 6, 0, 14);
    bell.setColorAt(0, QColor(255, 230, 150));
    bell.setColorAt(1, QColor(190, 130, 40));
    p.setBrush(bell);
    // The two chords are mirror images. Sweeping from 20 to 200 degrees tips the left dome
    // outwards to the left, and from -20 to 160 tips the right one outwards to the right.
    p.drawChord(QRectF(15, 7, 12, 12), 20 * 16, 180 * 16);
    p.drawChord(QRectF(33, 7, 12, 12), -20 * 16, 180 * 16);
    p.drawLine(QPointF(30, 11), QPointF(30, 13));
    p.drawRect(QRectF(28.5, 9.5, 3, 2));
    // Legs.
    p.setPen(QPen(kInk, 2.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(22, 38), QPointF(19, 44));
    p.drawLine(QPointF(38, 38), QPointF(41, 44));
    // Case and face.
    QRadialGradient red(c - QPointF(4, 4), 16);
    red.setColorAt(0, QColor(255, 110, 90));
    red.setColorAt(1, QColor(170, 20, 24));
    p.setPen(InkPen(1.1));
    p.setBrush(red);
    p.drawEllipse(c, 13, 13);
    p.setBrush(QColor(252, 248, 236));
    p.drawEllipse(c, 10, 10);
    p.setPen(QPen(kInk, 0.8));
    for (int h = 0; h < 12; ++h) {
        // The angle runs clockwise from twelve: h = 0 gives (0, -1), straight up, and h = 3 gives
        // (1, 0). Marks at multiples of three start further in, so they are 1.8 long instead of
        // 0.8.
        const double a = h * M_PI / 6;
        const double r0 = h % 3 ? 8.4 : 7.4;
        p.drawLine(c + QPointF(std::sin(a) * r0, -std::cos(a) * r0), c + QPointF(std::sin(a) * 9.2, -std::cos(a) * 9.2));
    }
    p.setPen(QPen(kInk, 1.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(c, c + QPointF(0, -6.5));
    p.drawLine(c, c + QPointF(5, 1.5));
    p.setPen(QPen(QColor(210, 30, 30), 0.8, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(c, c + QPointF(-4.5, 5.5));
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    // The hub covers the point where the three hands meet, so it has to follow them.
    p.drawEllipse(c, 1.2, 1.2);
    p.setBrush(QColor(255, 255, 255, 130));
    p.drawEllipse(c + QPointF(-5.5, -6.5), 2.6, 1.6);
}

} // namespace

// `index` selects both the place on the background and the item. It must be valid for kItemX,
// which is read before the switch; the default branch only stands for the last item. The
// background is rendered once, on the first call, and reused.
QImage ItemIcon(int index)
{
    using namespace layout;
    // Drawn over the very boards they lie on, so that they sit in the scene.
    static const QImage background = MainBackground();
    const QImage place = background.copy(kItemX[index], kItemY, kItemW, kItemH);
    // Capturing by reference is fine here because Draw runs the function before it returns. The
    // patch is stretched to fill the whole 60 x 48 canvas.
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

// All coordinates are on a 32-unit grid that is scaled to `size`, pen widths included: at 16, a
// stroke of 1.2 becomes 0.6. The corners outside the disc stay transparent.
QImage IconArt(int size)
{
    // A gangster's hat in the sights.
    return Draw(size, size, 4, [size](QPainter& p) {
        p.scale(size / 32.0, size / 32.0);
        const QPointF c(16, 16);
        QRadialGradient disc(c, 15);
        disc.setColorAt(0, QColor(255, 214, 120));
        disc.setColorAt(1, QColor(232, 140, 40));
        p.setPen(QPen(kInk, 1.6));
        p.setBrush(disc);
        p.drawEllipse(c, 14.6, 14.6);
        // The hat.
        QPainterPath crown;
        crown.moveTo(9.5, 18);
        crown.cubicTo(9, 12, 10.5, 8, 13.5, 7.6);
        crown.quadTo(16, 9, 18.5, 7.6);
        crown.cubicTo(21.5, 8, 23, 12, 22.5, 18);
        crown.closeSubpath();
        p.setPen(QPen(kInk, 1.2));
        p.setBrush(QColor(44, 40, 48));
        p.drawPath(crown);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(200, 24, 30));
        // The band is a plain rectangle wider than the crown, so the crown clips it. The clip must
        // be lifted before the brim, which extends well beyond the crown.
        p.save();
        p.setClipPath(crown);
        p.drawRect(QRectF(8, 14.2, 16, 3));
        p.restore();
        QPainterPath brim;
        brim.moveTo(4.5, 18.5);
        brim.cubicTo(9, 15.6, 23, 15.6, 27.5, 18.5);
        brim.cubicTo(23, 22.5, 9, 22.5, 4.5, 18.5);
        p.setPen(QPen(kInk, 1.2));
        p.setBrush(QColor(30, 28, 34));
        p.drawPath(brim);
        // The sights.
        p.setPen(QPen(QColor(200, 16, 24), 1.8, Qt::SolidLine, Qt::FlatCap));
        // With the brim's brush still set, the ring would be filled and hide the hat.
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(c, 11, 11);
        // Flat caps end the lines exactly at 0.8 and 31.2; round ones would add 0.9 and run over
        // the edge of the grid.
        p.drawLine(QPointF(16, 0.8), QPointF(16, 8));
        p.drawLine(QPointF(16, 24), QPointF(16, 31.2));
        p.drawLine(QPointF(0.8, 16), QPointF(6, 16));
        p.drawLine(QPointF(26, 16), QPointF(31.2, 16));
    });
}

} // namespace gen
