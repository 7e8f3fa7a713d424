// The people of the bar: the window frames (a gangster and a passer-by at
// three heights and hit) and the portraits of the message window.

#include "Art.h"
#include "Kit.h"

#include <QLinearGradient>
#include <QTransform>
#include <QRadialGradient>

#include <cmath>

namespace gen {
namespace {

using namespace colour;

// ---------------------------------------------------------------- the room

void Curtain(QPainter& p, bool left)
{
    // The save and restore pair keeps the mirroring, pen and brush of one curtain from leaking
    // into what Room draws next.
    p.save();
    if (!left) {
        // Both curtains share one drawing: for the right one, x becomes 48 - x, so the top edge at
        // x 11 lands at 37. The gradient and the tie-back are given in the same local coordinates
        // and are mirrored along with the cloth.
        p.translate(48, 0);
        p.scale(-1, 1);
    }
    QPainterPath c;
    // The outer sides run at -1 and 49, one unit beyond the 48 by 48 frame, so their ink line
    // falls outside the picture and only the hanging inner edge shows an outline.
    c.moveTo(-1, -1);
    c.lineTo(11, -1);
    c.cubicTo(10, 12, 6, 22, 6.5, 28.5);
    c.cubicTo(7.5, 36, 10, 42, 10, 49);
    c.lineTo(-1, 49);
    c.closeSubpath();
    QLinearGradient g(0, 0, 12, 0);
    g.setColorAt(0, QColor(92, 10, 20));
    g.setColorAt(0.35, QColor(176, 28, 40));
    g.setColorAt(0.6, QColor(120, 14, 26));
    g.setColorAt(0.85, QColor(170, 26, 38));
    g.setColorAt(1, QColor(110, 12, 24));
    p.setPen(QPen(QColor(50, 6, 10), 0.8));
    p.setBrush(g);
    p.drawPath(c);
    // Tie-back.
    p.setPen(QPen(QColor(80, 54, 10), 0.5));
    p.setBrush(kBrass);
    p.drawRoundedRect(QRectF(1.5, 27.5, 6.5, 2.2), 1, 1);
    p.restore();
}

// Paints the room from back to front and fills the whole frame, so a figure must be drawn after
// it. Room changes pen and brush without restoring them; the figure code that follows sets its
// own.
void Room(QPainter& p)
{
    // Wallpaper above a dado rail, panelling below, lit by a lamp.
    QLinearGradient wall(0, 0, 0, 31);
    wall.setColorAt(0, QColor(196, 126, 64));
    wall.setColorAt(1, QColor(140, 78, 38));
    p.fillRect(QRectF(0, 0, 48, 31), wall);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(110, 50, 20, 50));
    // Odd rows are shifted by 3, half the column step of 6, which staggers the diamonds. The ninth
    // column sits at x 48 in even rows, so its left half closes the pattern at the right edge. The
    // sixth row is centred at y 29.5 and its lower half disappears under the rail.
    for (int row = 0; row < 6; ++row)
        for (int col = 0; col < 9; ++col) {
            const QPointF c(col * 6 + (row % 2) * 3, 2 + row * 5.5);
            p.drawPolygon(QPolygonF{c + QPointF(0, -1.6), c + QPointF(1.2, 0), c + QPointF(0, 1.6), c + QPointF(-1.2, 0)});
        }
    QLinearGradient panel(0, 31, 0, 48);
    panel.setColorAt(0, QColor(96, 52, 26));
    panel.setColorAt(1, QColor(52, 28, 14));
    // The panelling starts at 31, exactly where the wallpaper fill ends; the rail drawn later from
    // 29.5 to 31.9 covers that joint.
    p.fillRect(QRectF(0, 31, 48, 17), panel);
    p.setPen(QPen(QColor(36, 18, 8), 0.6));
    p.setBrush(Qt::NoBrush);
    for (double x : {12.0, 26.0})
        p.drawRect(QRectF(x, 35, 10, 13));
    p.setPen(QPen(QColor(40, 20, 10), 0.6));
    p.setBrush(QColor(170, 104, 52));
    p.drawRect(QRectF(-1, 29.5, 50, 2.4));
    // The glow goes over the finished wall and before the picture and the lamp, so those two are
    // not tinted by it.
    Glow(p, QPointF(24, 6), 30, 24, QColor(255, 226, 150), 0.65);
    // A framed picture of the sea and the lamp above it.
    p.setPen(QPen(QColor(70, 40, 16), 0.8));
    p.setBrush(QColor(200, 150, 70));
    p.drawRect(QRectF(17, 13, 14, 11));
    QLinearGradient seaPic(0, 15, 0, 22);
    seaPic.setColorAt(0, QColor(60, 70, 120));
    seaPic.setColorAt(1, QColor(30, 60, 90));
    p.setPen(Qt::NoPen);
    p.setBrush(seaPic);
    p.drawRect(QRectF(19, 15, 10, 7));
    p.setBrush(QColor(250, 230, 170));
    p.drawEllipse(QPointF(26, 17), 1.1, 1.1);
    p.setPen(QPen(QColor(60, 36, 20), 0.6));
    p.drawLine(QPointF(24, 0), QPointF(24, 5));
    p.setPen(QPen(QColor(90, 50, 20), 0.6));
    p.setBrush(QColor(255, 236, 170));
    // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock, so 0 to
    // 180 gives the upper half: a shade with its flat edge at y 7.5. It is drawn after the cord,
    // which ends at y 5, so the shade hides the cord's end.
    p.drawChord(QRectF(19.5, 4, 9, 7), 0, 180 * 16);
    Curtain(p, true);
    Curtain(p, false);
    // Valance.
    QLinearGradient v(0, 0, 0, 4);
    v.setColorAt(0, QColor(150, 22, 34));
    v.setColorAt(1, QColor(90, 10, 20));
    p.setPen(QPen(QColor(50, 6, 10), 0.6));
    p.setBrush(v);
    QPainterPath val;
    val.moveTo(-1, -1);
    val.lineTo(49, -1);
    val.lineTo(49, 3);
    // Six scallops run from right to left, each 8.33 wide, from x 49 to about -1. The control
    // point at 6.5 pulls a curve only halfway down from 3, so the cloth hangs to y 4.75.
    for (int i = 0; i < 6; ++i)
        val.quadTo(49 - i * 8.33 - 4.2, 6.5, 49 - (i + 1) * 8.33, 3);
    val.closeSubpath();
    p.drawPath(val);
}

// ---------------------------------------------------------------- the gangster

enum class Pose { Up, Hit };

// Draws the hat in the place where it sits on the head in Gangster, centred on x 24. To put it
// elsewhere the caller moves the painter, as GangsterHit does. Brush and pen are left changed.
void Fedora(QPainter& p, QColor felt, QColor band)
{
    QPainterPath crown;
    crown.moveTo(15, 13);
    crown.cubicTo(14.5, 8, 16, 3.5, 20, 3);
    crown.quadTo(24, 5, 28, 3);
    crown.cubicTo(32, 3.5, 33.5, 8, 33, 13);
    crown.closeSubpath();
    QLinearGradient g(15, 0, 33, 0);
    g.setColorAt(0, felt.lighter(150));
    g.setColorAt(0.5, felt);
    g.setColorAt(1, felt.darker(150));
    p.setPen(InkPen(0.9));
    p.setBrush(g);
    p.drawPath(crown);
    p.save();
    // The band is a plain rectangle trimmed by the crown's curved sides. setClipPath replaces the
    // clip in force, so the surrounding save and restore are needed to bring the frame's own clip
    // back before the brim is drawn.
    p.setClipPath(crown);
    p.setPen(Qt::NoPen);
    p.setBrush(band);
    p.drawRect(QRectF(14, 9.6, 20, 3));
    p.restore();
    // The brim comes last to cover the lower edge of crown and band. At x 24 it reaches from about
    // y 11.4 to 15.75, so of the band, which starts at 9.6, less than 2 units stay visible there.
    QPainterPath brim;
    brim.moveTo(8.5, 13.2);
    brim.cubicTo(12, 10.8, 36, 10.8, 39.5, 13.2);
    brim.cubicTo(36, 16.6, 12, 16.6, 8.5, 13.2);
    QLinearGradient b(0, 11, 0, 16);
    b.setColorAt(0, felt.lighter(130));
    b.setColorAt(1, felt.darker(170));
    p.setPen(InkPen(0.9));
    p.setBrush(b);
    p.drawPath(brim);
}

// A revolver seen from the side, its barrel along -y from the grip at the origin.
void Pistol(QPainter& p, QPointF grip, double angle)
{
    p.save();
    // The shapes below are in the gun's own coordinates, with the grip at the origin. A positive
    // angle turns clockwise on screen: 14 tips the muzzle to the right, and -120 makes it point
    // down and to the left.
    p.translate(grip);
    p.rotate(angle);
    QLinearGradient steel(-2.5, 0, 2.5, 0);
    steel.setColorAt(0, QColor(190, 196, 210));
    steel.setColorAt(0.45, QColor(110, 116, 130));
    steel.setColorAt(1, QColor(40, 42, 52));
    QPainterPath gun;
    gun.addRoundedRect(QRectF(-1.1, -17, 2.2, 10), 0.6, 0.6);   // barrel
    gun.addRoundedRect(QRectF(-2.6, -8.5, 5.2, 5.5), 1.4, 1.4); // cylinder
    gun.addRect(QRectF(-1.9, -3.5, 3.8, 3.5));                  // frame
    gun.addRect(QRectF(-0.5, -18.2, 1.4, 1.6));                 // sight
    QPainterPath hammer;
    hammer.moveTo(1.6, -3.2);
    hammer.lineTo(4.2, -5.4);
    hammer.lineTo(4.6, -4.2);
    hammer.lineTo(2, -1.2);
    gun.addPath(hammer);
    p.setPen(InkPen(0.7));
    p.setBrush(steel);
    // The parts overlap one another, the barrel and the cylinder by 1.5 for example. Merging them
    // gives one silhouette with one outline; unmerged, the default odd-even fill would leave holes
    // in the overlaps and the ink would cross the inside.
    p.drawPath(gun.simplified());
    p.setPen(QPen(QColor(30, 30, 40), 0.4));
    // These grooves on the cylinder are separate strokes drawn after the merged shape, because
    // lines inside the outline would have been lost in the merge.
    p.drawLine(QPointF(-0.9, -8), QPointF(-0.9, -3.4));
    p.drawLine(QPointF(0.9, -8), QPointF(0.9, -3.4));
    // Grip, angled back, and the trigger guard.
    p.setPen(InkPen(0.7));
    p.setBrush(QColor(120, 70, 34));
    QPainterPath handle;
    handle.moveTo(-1.6, -0.5);
    handle.lineTo(2, -0.5);
    handle.lineTo(4.4, 6.2);
    handle.quadTo(2.4, 7.6, 0.8, 6.6);
    handle.closeSubpath();
    p.drawPath(handle);
    p.setBrush(Qt::NoBrush);
    // Starting at 90 degrees and sweeping 180 anticlockwise gives the left half of the ellipse, so
    // the guard bulges to the side opposite the hammer.
    p.drawArc(QRectF(-3.6, -1.2, 4, 4.4), 90 * 16, 180 * 16);
    p.restore();
}

// Draws the man from the waist up, back to front: suit, shirt, neck, head, face, then hat and gun.
// A larger rise pushes him further down: at 22 only what lies above local y 26 is inside the
// frame, at 11 what lies above 37. The painter's state is restored at the end.
void Gangster(QPainter& p, double rise, Pose pose)
{
    p.save();
    p.translate(0, rise);
    const QColor suit(44, 44, 58);
    // Body.
    QPainterPath body;
    body.moveTo(4, 49);
    body.cubicTo(4, 38, 7, 31, 16, 28.5);
    body.lineTo(32, 28.5);
    body.cubicTo(41, 31, 44, 38, 44, 49);
    body.closeSubpath();
    QLinearGradient sg(4, 0, 44, 0);
    sg.setColorAt(0, suit.lighter(135));
    sg.setColorAt(0.5, suit);
    sg.setColorAt(1, suit.darker(160));
    p.setPen(InkPen(1));
    p.setBrush(sg);
    p.drawPath(body);
    p.save();
    p.setClipPath(body);
    p.setPen(QPen(QColor(190, 190, 210, 60), 0.5));
    // The pinstripes fan out from the middle: a stripe at x 5 ends 1.5 units further left, one at
    // x 41 about 1.4 further right. They start at y 28 across the full width, and the clip to the
    // body cuts them at the sloping shoulders.
    for (double x = 5; x < 44; x += 3)
        p.drawLine(QPointF(x, 28), QPointF(x + (x - 24) * 0.08, 49));
    p.restore();
    // Shirt, lapels and tie.
    p.setPen(InkPen(0.6));
    p.setBrush(QColor(238, 234, 222));
    p.drawPolygon(QPolygonF{{18.5, 28.5}, {29.5, 28.5}, {24, 40}});
    p.setBrush(QColor(196, 26, 32));
    p.drawPolygon(QPolygonF{{23, 29.5}, {25, 29.5}, {26.6, 38}, {24, 41.5}, {21.4, 38}});
    // The lapels follow the shirt and tie because their inner edges run down to (24, 40) and
    // overlap the tie where it is widest.
    p.setBrush(suit.lighter(115));
    p.drawPolygon(QPolygonF{{16, 28.5}, {18.5, 28.5}, {24, 40}, {20.5, 37}, {14.5, 31}});
    p.drawPolygon(QPolygonF{{32, 28.5}, {29.5, 28.5}, {24, 40}, {27.5, 37}, {33.5, 31}});
    // Neck and head.
    p.setBrush(kSkinShade);
    p.drawRect(QRectF(20.5, 25, 7, 4));
    QRadialGradient skin(QPointF(21, 17), 11);
    skin.setColorAt(0, kSkin.lighter(108));
    skin.setColorAt(1, kSkinShade);
    p.setPen(InkPen(0.9));
    p.setBrush(skin);
    // The ears come before the head, whose ellipse then hides their inner halves.
    p.drawEllipse(QPointF(15.8, 20.5), 1.6, 2.4);
    p.drawEllipse(QPointF(32.2, 20.5), 1.6, 2.4);
    const QRectF head(16, 10, 16, 19);
    p.drawEllipse(head);
    p.save();
    QPainterPath headPath;
    headPath.addEllipse(head);
    // The stubble ellipse and the shade rectangle both reach beyond the face, so they are clipped
    // to the head. The restore after them must come before the face is drawn, or the hat and the
    // gun arm would be clipped away too.
    p.setClipPath(headPath);
    p.setPen(Qt::NoPen);
    // Stubble and the shadow of the brim.
    p.setBrush(QColor(70, 60, 90, 70));
    p.drawEllipse(QPointF(24, 27.5), 8, 5);
    QLinearGradient shade(0, 12, 0, 18);
    shade.setColorAt(0, QColor(40, 20, 20, 150));
    shade.setColorAt(1, QColor(40, 20, 20, 0));
    p.setBrush(shade);
    p.drawRect(QRectF(15, 12, 18, 6));
    p.restore();
    // With Pose::Hit neither hat nor gun is drawn here. GangsterHit adds both afterwards at their
    // flying positions, outside the tilt of the body.
    if (pose == Pose::Up) {
        // Narrow eyes under angry brows, a scar, a sneer.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(250, 240, 220));
        p.drawEllipse(QPointF(20.8, 19.6), 1.7, 1.0);
        p.drawEllipse(QPointF(27.2, 19.6), 1.7, 1.0);
        p.setBrush(kInk);
        // Each pupil sits 0.4 closer to the nose than the white of its eye, and the brows drop by
        // 1.4 towards the nose; together they make the scowl.
        p.drawEllipse(QPointF(21.2, 19.7), 0.8, 0.9);
        p.drawEllipse(QPointF(26.8, 19.7), 0.8, 0.9);
        p.setPen(InkPen(1.3));
        p.drawLine(QPointF(18.6, 17.2), QPointF(22.8, 18.6));
        p.drawLine(QPointF(29.4, 17.2), QPointF(25.2, 18.6));
        p.setPen(InkPen(0.9));
        QPainterPath mouth;
        mouth.moveTo(21, 24.8);
        mouth.quadTo(24, 23.9, 27.2, 23.6);
        p.drawPath(mouth);
        p.setPen(QPen(QColor(170, 60, 60), 0.7));
        p.drawLine(QPointF(28.6, 20.8), QPointF(29.8, 24.4));
        p.drawLine(QPointF(28.4, 22.2), QPointF(30, 21.8));
        p.drawLine(QPointF(28.9, 23.4), QPointF(30.4, 23));
        Fedora(p, QColor(62, 56, 52), QColor(150, 20, 26));
        // The gun hand, raised at the right.
        p.setPen(QPen(kInk, 7.4, Qt::SolidLine, Qt::RoundCap));
        // The same line is stroked twice, 7.4 wide in ink and 5.8 wide in cloth, which leaves an
        // outline of 0.8 on both sides. The order cannot be swapped, as the ink would cover the
        // sleeve.
        p.drawLine(QPointF(43, 50), QPointF(38.5, 37));
        p.setPen(QPen(suit.darker(120), 5.8, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(43, 50), QPointF(38.5, 37));
        // The pistol is drawn between the sleeve and the hand, so the fist and the finger lines
        // close over its grip.
        Pistol(p, QPointF(38.2, 31.5), 14);
        p.setPen(InkPen(0.7));
        p.setBrush(kSkin);
        p.drawRoundedRect(QRectF(35.4, 31, 5.8, 5.2), 2, 2);
        p.drawLine(QPointF(35.8, 32.8), QPointF(39.4, 32.8));
        p.drawLine(QPointF(35.8, 34.5), QPointF(39.4, 34.5));
    } else {
        // Knocked out: crossed eyes, open mouth.
        p.setPen(InkPen(1.1));
        for (double cx : {20.8, 27.2}) {
            // The crosses use the same centres, x 20.8 and 27.2, as the eye whites of the other
            // pose.
            p.drawLine(QPointF(cx - 1.5, 18.3), QPointF(cx + 1.5, 21.1));
            p.drawLine(QPointF(cx - 1.5, 21.1), QPointF(cx + 1.5, 18.3));
        }
        p.setPen(InkPen(0.7));
        p.setBrush(QColor(110, 20, 24));
        p.drawEllipse(QPointF(24, 25), 2, 1.8);
        // Hair where the hat was.
        p.setPen(InkPen(0.8));
        p.setBrush(QColor(40, 30, 26));
        QPainterPath hair;
        hair.moveTo(16.2, 17);
        hair.cubicTo(16, 9, 32, 9, 31.8, 17);
        hair.quadTo(27, 13.5, 24, 14.5);
        hair.quadTo(20, 13.5, 16.2, 17);
        p.drawPath(hair);
    }
    p.restore();
}

// ---------------------------------------------------------------- the passer-by

void Lady(QPainter& p, double rise, Pose pose)
{
    p.save();
    p.translate(0, rise);
    const QColor dress(24, 196, 204);
    const QColor sleeve(255, 112, 170);
    const QColor hairLight(255, 222, 84);
    const QColor hairDark(236, 150, 30);
    // Arms: raised and waving, or dropped when hit.
    auto arm = [&](QPointF from, QPointF to) {
        // A wide ink line under a narrower skin line gives an outline of 0.7 on each side. The
        // round caps extend past both end points, and the shoulder end is later covered by the
        // puffed sleeve.
        p.setPen(QPen(kInk, 4.4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(from, to);
        p.setPen(QPen(kSkin, 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(from, to);
    };
    auto palm = [&](QPointF c, double turn) {
        p.save();
        p.translate(c);
        // A turn of -14 leans the fingers to the left, away from the head. The thumb lies on the
        // right, so the hand as defined here is the one on the left of the picture.
        p.rotate(turn);
        p.setPen(QPen(kInk, 0.45));
        p.setBrush(kSkin.lighter(112));
        QPainterPath hand;
        hand.addEllipse(QPointF(0, 0.8), 3.1, 3.2);
        for (int f = -2; f <= 1; ++f) {
            QPainterPath finger;
            finger.addRoundedRect(QRectF(-0.65, -5.2, 1.3, 4.4), 0.65, 0.65);
            // Each finger is first rotated about the palm's centre and then shifted sideways. For
            // f from -2 to 1 the angles are -17, -6, 5 and 16 degrees and the shifts -1.8, -0.6,
            // 0.6 and 1.8, which spreads the four fingers evenly.
            hand.addPath(QTransform().rotate(f * 11 + 5).map(finger).translated(f * 1.2 + 0.6, 0));
        }
        hand.addPath(QTransform().rotate(-35).map([] {
            QPainterPath t;
            t.addRoundedRect(QRectF(2, -0.8, 3, 1.4), 0.7, 0.7);
            return t;
        }()));
        // Palm, fingers and thumb overlap; merging them avoids odd-even holes and ink lines across
        // the hand.
        p.drawPath(hand.simplified());
        p.restore();
    };
    if (pose == Pose::Up) {
        // Arms and palms are painted before the dress and the hair, so both of those lie in front
        // of them.
        arm(QPointF(12, 33), QPointF(7, 19));
        arm(QPointF(36, 33), QPointF(41, 19));
        palm(QPointF(6.6, 15.6), -14);
        p.save();
        // 41.4 is 48 - 6.6, and the scale of -1 flips the hand, so the second palm is an exact
        // mirror image with its thumb towards the head as well.
        p.translate(41.4, 15.6);
        p.scale(-1, 1);
        palm(QPointF(0, 0), -14);
        p.restore();
    }
    // Dress with polka dots.
    QPainterPath body;
    body.moveTo(8, 49);
    body.cubicTo(9, 38, 12, 31.5, 18, 30);
    body.lineTo(30, 30);
    body.cubicTo(36, 31.5, 39, 38, 40, 49);
    body.closeSubpath();
    QLinearGradient dg(8, 0, 40, 0);
    dg.setColorAt(0, dress.lighter(125));
    dg.setColorAt(1, dress.darker(135));
    p.setPen(InkPen(1));
    p.setBrush(dg);
    p.drawPath(body);
    p.save();
    p.setClipPath(body);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 220));
    // Dots stand 5 apart, and odd rows are shifted by 2.5. The grid reaches from x 8 to 45.5,
    // wider than the dress, and relies on the clip to the body to trim it.
    for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 8; ++col)
            p.drawEllipse(QPointF(8 + col * 5 + (row % 2) * 2.5, 33 + row * 4), 0.9, 0.9);
    p.restore();
    // Puffed sleeves and collar.
    p.setPen(InkPen(0.9));
    p.setBrush(sleeve);
    p.drawEllipse(QPointF(12.2, 33.5), 4.3, 4);
    p.drawEllipse(QPointF(35.8, 33.5), 4.3, 4);
    p.setBrush(QColor(255, 252, 240));
    // Starting at 180 degrees takes the lower half of the ellipse. Its flat edge lies at y 30,
    // level with the neckline of the dress.
    p.drawChord(QRectF(17, 26.5, 14, 7), 180 * 16, 180 * 16);
    // Hair behind the face.
    QRadialGradient hair(QPointF(20, 10), 16);
    hair.setColorAt(0, hairLight);
    hair.setColorAt(1, hairDark);
    p.setBrush(hair);
    QPainterPath mane;
    mane.addEllipse(QPointF(24, 16.5), 12, 11);
    mane.addEllipse(QPointF(13.5, 23), 4.2, 4.5);
    mane.addEllipse(QPointF(34.5, 23), 4.2, 4.5);
    p.drawPath(mane.simplified());
    // Face.
    p.setBrush(kSkin.lighter(106));
    p.drawEllipse(QPointF(24, 19.8), 7.3, 8.2);
    // Fringe.
    p.setBrush(hair);
    QPainterPath fringe;
    fringe.moveTo(16.6, 17.5);
    fringe.cubicTo(16, 8, 32, 8, 31.4, 17.5);
    fringe.quadTo(28, 13, 25, 14.6);
    fringe.quadTo(21, 12.5, 16.6, 17.5);
    p.drawPath(fringe);
    // Cheeks.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 110, 120, 110));
    p.drawEllipse(QPointF(19.4, 23), 1.8, 1.2);
    p.drawEllipse(QPointF(28.6, 23), 1.8, 1.2);
    if (pose == Pose::Up) {
        // Big bright eyes and a smile.
        p.setPen(InkPen(0.5));
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(21, 19.6), 1.7, 2.1);
        p.drawEllipse(QPointF(27, 19.6), 1.7, 2.1);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(30, 60, 140));
        p.drawEllipse(QPointF(21.2, 19.9), 1.05, 1.3);
        p.drawEllipse(QPointF(26.8, 19.9), 1.05, 1.3);
        p.setBrush(Qt::white);
        // Both highlights are offset in the same direction, 0.4 right and 0.6 up from the pupil,
        // unlike the pupils, which are mirrored. That makes the light seem to come from one side.
        p.drawEllipse(QPointF(21.6, 19.3), 0.4, 0.4);
        p.drawEllipse(QPointF(27.2, 19.3), 0.4, 0.4);
        p.setPen(InkPen(0.7));
        p.setBrush(QColor(210, 30, 70));
        p.drawChord(QRectF(21.6, 22.4, 4.8, 3.6), 180 * 16, 180 * 16);
    } else {
        p.setPen(InkPen(1));
        for (double cx : {21.0, 27.0}) {
            p.drawLine(QPointF(cx - 1.4, 18.4), QPointF(cx + 1.4, 21));
            p.drawLine(QPointF(cx - 1.4, 21), QPointF(cx + 1.4, 18.4));
        }
        p.setPen(InkPen(0.7));
        p.setBrush(QColor(150, 20, 40));
        p.drawEllipse(QPointF(24, 24.6), 1.8, 1.5);
    }
    // The bow on top.
    p.save();
    // The knot is the origin, so the tilt of 28 degrees in the Hit pose turns the bow about its
    // knot. The outline passes through that point between the left and the right loop, and the
    // knot drawn last covers the crossing.
    p.translate(24, 6);
    if (pose == Pose::Hit)
        p.rotate(28);
    p.setPen(InkPen(0.8));
    p.setBrush(QColor(255, 40, 140));
    QPainterPath bow;
    bow.moveTo(0, 0);
    bow.cubicTo(-3, -5, -9, -4, -8, 0);
    bow.cubicTo(-9, 4, -3, 5, 0, 0);
    bow.cubicTo(3, -5, 9, -4, 8, 0);
    bow.cubicTo(9, 4, 3, 5, 0, 0);
    p.drawPath(bow);
    p.setBrush(QColor(200, 20, 100));
    p.drawEllipse(QPointF(0, 0), 1.7, 1.7);
    p.restore();
    p.restore();
}

// ---------------------------------------------------------------- hits

void Impact(QPainter& p, QPointF c, QColor outer, QColor inner)
{
    // The miter join lets the outline run out into the corners of the star, where QPen's default
    // bevel join would cut them flat.
    p.setPen(QPen(QColor(140, 20, 10), 0.9, Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin));
    p.setBrush(outer);
    p.drawPolygon(Star(c, 23, 12, 11, 0.1));
    p.setPen(Qt::NoPen);
    p.setBrush(inner);
    p.drawPolygon(Star(c, 14, 8, 11, 0.25));
}

// The second radius is a fixed 0.42 of the first, so sparkles of different size keep the same
// shape; r 3 gives 1.26.
void Sparkle(QPainter& p, QPointF c, double r, QColor colour)
{
    p.setPen(InkPen(0.5));
    p.setBrush(colour);
    p.drawPolygon(Star(c, r, r * 0.42, 5));
}

// Layers the hit picture: the burst behind, the tilted man, then hat, gun and sparks over him. The
// transforms for man and hat are each wrapped in save and restore, so the later items are placed
// in plain frame coordinates.
void GangsterHit(QPainter& p)
{
    Impact(p, QPointF(24, 22), QColor(255, 196, 40), QColor(255, 250, 200));
    p.save();
    p.translate(24, 48);
    p.rotate(-16);
    // The figure turns about its own point (24, 46), which is put at (24, 48), two units lower.
    // With -16 degrees the middle of the head moves from (24, 19.5) to about (16.7, 22.5), so he
    // falls back to the left.
    p.translate(-24, -46);
    Gangster(p, 0, Pose::Hit);
    p.restore();
    // The hat flies off, the gun drops.
    p.save();
    p.translate(35, 6);
    p.rotate(32);
    // This puts the hat's point (24, 9) at (35, 6) and turns it there by 32 degrees; without the
    // shift back it would swing round the frame's corner.
    p.translate(-24, -9);
    Fedora(p, QColor(62, 56, 52), QColor(150, 20, 26));
    p.restore();
    Pistol(p, QPointF(9, 40), -120);
    Sparkle(p, QPointF(9, 10), 3, QColor(255, 240, 120));
    Sparkle(p, QPointF(41, 27), 2.4, QColor(255, 240, 120));
}

void LadyHit(QPainter& p)
{
    Impact(p, QPointF(24, 20), QColor(255, 84, 120), QColor(255, 236, 240));
    p.save();
    p.translate(24, 48);
    p.rotate(20);
    // Same pivot as for the man, but a positive angle, so she leans to the right.
    p.translate(-24, -46);
    Lady(p, 0, Pose::Hit);
    p.restore();
    // Stars circling the head.
    for (int i = 0; i < 3; ++i) {
        // Steps of 2.1 radians are close to a third of a turn, so the three stars are spread
        // evenly. The first, at 0.5, lands near (36.7, 9.7) on a flat ellipse with radii 11 and
        // 3.5.
        const double a = i * 2.1 + 0.5;
        Sparkle(p, QPointF(27 + std::cos(a) * 11, 8 + std::sin(a) * 3.5), 2.6, QColor(255, 226, 60));
    }
}

} // namespace

// Index 0 is the empty room, 1 to 3 the gangster coming up, 4 the gangster hit, 5 to 7 the lady
// coming up and 8 the lady hit. Any other index also yields the empty room, without an error.
QImage WindowFrame(int index)
{
    return Opaque(Draw(48, 48, 4, [index](QPainter& p) {
        p.setClipRect(QRectF(0, 0, 48, 48));
        Room(p);
        // Indexed by height step, from 1 for the lowest to 3 for fully up. The lady subtracts 4
        // first, so index 5 reads entry 1 and gets 22. Entry 0 is only a filler that the range
        // checks never reach.
        constexpr double kRise[4] = {0, 22, 11, 0};
        if (index >= 1 && index <= 3)
            Gangster(p, kRise[index], Pose::Up);
        else if (index == 4)
            GangsterHit(p);
        else if (index >= 5 && index <= 7)
            Lady(p, kRise[index - 4], Pose::Up);
        else if (index == 8)
            LadyHit(p);
    }));
}

} // namespace gen

// ---------------------------------------------------------------- portraits

namespace gen {
namespace {

void Shelves(QPainter& p)
{
    QLinearGradient wall(0, 0, 0, 64);
    wall.setColorAt(0, QColor(120, 70, 34));
    wall.setColorAt(1, QColor(60, 30, 16));
    p.fillRect(QRectF(0, 0, 64, 64), wall);
    Glow(p, QPointF(32, 10), 40, 24, QColor(255, 210, 140), 0.5);
    for (double y : {16.0, 38.0}) {
        for (int i = 0; i < 9; ++i) {
            const double x = 2 + i * 7.2;
            // The modulo keeps the hue within the 0 to 359 that fromHsv accepts: the ninth bottle
            // at y 16 has 552, which becomes 192. Adding y shifts the colours of the lower shelf
            // by 22.
            const QColor c = QColor::fromHsv((i * 67 + static_cast<int>(y)) % 360, 150, 170, 230);
            p.setPen(QPen(QColor(30, 14, 8), 0.5));
            p.setBrush(c);
            // Heights repeat as 9, 11 and 13. The bottle grows upwards from the shelf at y, and
            // its neck overlaps the body by 0.5 so that no gap opens between them.
            const double h = 9 + (i % 3) * 2;
            p.drawRoundedRect(QRectF(x, y - h, 4.6, h), 1.2, 1.2);
            p.drawRect(QRectF(x + 1.5, y - h - 3.5, 1.6, 4));
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(255, 255, 255, 90));
            p.drawRect(QRectF(x + 0.8, y - h + 1.5, 0.8, h - 3));
        }
        p.setPen(QPen(QColor(30, 14, 8), 0.6));
        p.setBrush(QColor(150, 92, 44));
        p.drawRect(QRectF(-1, y, 66, 3));
    }
}

void Host(QPainter& p)
{
    Shelves(p);
    const QColor vest(34, 30, 34);
    // Shirt and vest.
    QPainterPath body;
    body.moveTo(4, 65);
    body.cubicTo(5, 52, 12, 46, 24, 44);
    body.lineTo(40, 44);
    body.cubicTo(52, 46, 59, 52, 60, 65);
    body.closeSubpath();
    p.setPen(InkPen(1));
    p.setBrush(QColor(244, 240, 230));
    p.drawPath(body);
    p.setBrush(vest);
    // The two halves mirror each other about x 32 and meet at (32, 62), which leaves a V of shirt
    // open above the buttons.
    p.drawPolygon(QPolygonF{{11, 65}, {14, 50}, {25, 45}, {32, 62}, {32, 65}});
    p.drawPolygon(QPolygonF{{53, 65}, {50, 50}, {39, 45}, {32, 62}, {32, 65}});
    p.setPen(Qt::NoPen);
    p.setBrush(kBrass);
    for (double y : {56.0, 61.0}) {
        p.drawEllipse(QPointF(29.5, y), 0.9, 0.9);
        p.drawEllipse(QPointF(34.5, y), 0.9, 0.9);
    }
    // Neck, head, ears.
    p.setPen(InkPen(0.9));
    p.setBrush(kSkinShade);
    p.drawRect(QRectF(26, 38, 12, 8));
    QRadialGradient skin(QPointF(28, 24), 18);
    skin.setColorAt(0, kSkin.lighter(110));
    skin.setColorAt(1, kSkinShade);
    p.setBrush(skin);
    p.drawEllipse(QPointF(18.5, 27), 2.4, 3.6);
    p.drawEllipse(QPointF(45.5, 27), 2.4, 3.6);
    p.drawEllipse(QRectF(19, 9, 26, 32));
    // Hair, parted in the middle, shining.
    p.setBrush(QColor(34, 24, 20));
    QPainterPath hair;
    // The lower edge consists of two curves that meet at (32, 14); that point forms the parting
    // over the forehead.
    hair.moveTo(19.2, 22);
    hair.cubicTo(17, 6, 47, 6, 44.8, 22);
    hair.cubicTo(42, 15, 36, 12.5, 32, 14);
    hair.cubicTo(28, 12.5, 22, 15, 19.2, 22);
    p.drawPath(hair);
    p.setPen(QPen(QColor(255, 255, 255, 90), 0.8));
    p.drawLine(QPointF(24, 12.6), QPointF(29, 11.2));
    p.drawLine(QPointF(35, 11.2), QPointF(40, 12.6));
    // Friendly eyes under raised brows.
    p.setPen(InkPen(1.2));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(23, 18.5, 6, 3), 20 * 16, 140 * 16);
    p.drawArc(QRectF(35, 18.5, 6, 3), 20 * 16, 140 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    p.drawEllipse(QPointF(26, 24), 1.3, 1.6);
    p.drawEllipse(QPointF(38, 24), 1.3, 1.6);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(26.5, 23.4), 0.45, 0.45);
    p.drawEllipse(QPointF(38.5, 23.4), 0.45, 0.45);
    // Nose, cheeks, smile, handlebar moustache.
    p.setBrush(QColor(230, 140, 110, 120));
    p.drawEllipse(QPointF(23, 30), 2.6, 1.6);
    p.drawEllipse(QPointF(41, 30), 2.6, 1.6);
    p.setPen(InkPen(0.8));
    p.setBrush(kSkinShade);
    p.drawEllipse(QPointF(32, 28.5), 2.4, 2.2);
    p.setBrush(QColor(160, 40, 40));
    p.drawChord(QRectF(27.5, 32, 9, 5.5), 180 * 16, 180 * 16);
    QPainterPath tache;
    // The moustache is symmetrical about x 32 and is painted after the mouth. Its lower edge is at
    // y 33.6 in the middle and the mouth's flat edge at 34.75, so the smile shows beneath it.
    tache.moveTo(32, 30.5);
    tache.cubicTo(28, 29, 24, 31, 22.5, 33.5);
    tache.cubicTo(21, 34.5, 19, 33.5, 19.5, 31.5);
    tache.cubicTo(19, 34.8, 23, 35.8, 26, 34);
    tache.cubicTo(28.5, 33, 30.5, 33, 32, 33.6);
    tache.cubicTo(33.5, 33, 35.5, 33, 38, 34);
    tache.cubicTo(41, 35.8, 45, 34.8, 44.5, 31.5);
    tache.cubicTo(45, 33.5, 43, 34.5, 41.5, 33.5);
    tache.cubicTo(40, 31, 36, 29, 32, 30.5);
    p.setBrush(QColor(34, 24, 20));
    p.drawPath(tache);
    // Bow tie.
    p.setBrush(QColor(196, 24, 36));
    p.drawPolygon(QPolygonF{{32, 46}, {24.5, 42.5}, {24.5, 49.5}});
    p.drawPolygon(QPolygonF{{32, 46}, {39.5, 42.5}, {39.5, 49.5}});
    p.drawEllipse(QPointF(32, 46), 1.8, 1.8);
}

void Velvet(QPainter& p)
{
    QLinearGradient g(0, 0, 64, 0);
    // Nine stops 8 units apart alternate dark and light, which gives four bright folds at x 8, 24,
    // 40 and 56 and dark edges on both sides.
    for (int i = 0; i <= 8; ++i)
        g.setColorAt(i / 8.0, i % 2 ? QColor(110, 14, 22) : QColor(60, 6, 12));
    p.fillRect(QRectF(0, 0, 64, 64), g);
    Glow(p, QPointF(32, 64), 40, 30, QColor(0, 0, 0), 0.6);
}

// Draws the portrait from back to front. The smoke comes before the body and the hat, so it drifts
// behind them, and the hat comes last to cover the top of the head.
void Leader(QPainter& p)
{
    Velvet(p);
    // Smoke curling up from the cigar.
    QPainterPath smoke;
    smoke.moveTo(52, 34);
    smoke.cubicTo(58, 28, 48, 22, 55, 15);
    smoke.cubicTo(60, 10, 52, 6, 56, 1);
    p.setPen(QPen(QColor(220, 220, 230, 70), 3.2, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // The same path is stroked twice, wide and faint and then narrow and denser, so the smoke has
    // a soft edge and a brighter core.
    p.drawPath(smoke);
    p.setPen(QPen(QColor(230, 230, 240, 110), 1.2, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(smoke);
    const QColor suit(40, 38, 48);
    QPainterPath body;
    body.moveTo(0, 65);
    body.cubicTo(1, 50, 10, 44, 22, 42);
    body.lineTo(42, 42);
    body.cubicTo(54, 44, 63, 50, 64, 65);
    body.closeSubpath();
    QLinearGradient sg(0, 0, 64, 0);
    sg.setColorAt(0, suit.lighter(140));
    sg.setColorAt(0.5, suit);
    sg.setColorAt(1, suit.darker(150));
    p.setPen(InkPen(1));
    p.setBrush(sg);
    p.drawPath(body);
    p.save();
    p.setClipPath(body);
    p.setPen(QPen(QColor(200, 200, 220, 60), 0.5));
    for (double x = 1; x < 64; x += 3.2)
        p.drawLine(QPointF(x, 42), QPointF(x + (x - 32) * 0.1, 65));
    p.restore();
    // Black shirt, white tie, lapels, a carnation.
    p.setPen(InkPen(0.7));
    p.setBrush(QColor(22, 20, 26));
    p.drawPolygon(QPolygonF{{24, 42}, {40, 42}, {32, 60}});
    p.setBrush(QColor(240, 238, 230));
    p.drawPolygon(QPolygonF{{30.6, 43}, {33.4, 43}, {35, 55}, {32, 59}, {29, 55}});
    p.setBrush(suit.lighter(120));
    p.drawPolygon(QPolygonF{{21, 42}, {24, 42}, {32, 60}, {26, 56}, {18, 46}});
    p.drawPolygon(QPolygonF{{43, 42}, {40, 42}, {32, 60}, {38, 56}, {46, 46}});
    p.setBrush(QColor(220, 20, 40));
    p.drawPolygon(Star(QPointF(44, 50), 3, 1.8, 7));
    // Heavy head.
    p.setPen(InkPen(0.9));
    p.setBrush(kSkinShade);
    p.drawRect(QRectF(25, 36, 14, 8));
    QRadialGradient skin(QPointF(28, 26), 18);
    skin.setColorAt(0, kSkin);
    skin.setColorAt(1, kSkinShade.darker(115));
    p.setBrush(skin);
    p.drawEllipse(QPointF(18.2, 27), 2.4, 3.6);
    p.drawEllipse(QPointF(45.8, 27), 2.4, 3.6);
    QPainterPath head;
    head.moveTo(19, 22);
    head.cubicTo(18, 10, 46, 10, 45, 22);
    head.cubicTo(46, 32, 44, 40, 32, 41);
    head.cubicTo(20, 40, 18, 32, 19, 22);
    p.drawPath(head);
    p.save();
    // Limits the jaw shadow and the brim's shade to the face. The eyes are drawn after the
    // restore, so the shade does not darken them.
    p.setClipPath(head);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 50, 80, 80));
    p.drawEllipse(QPointF(32, 39), 12, 6);
    QLinearGradient brim(0, 16, 0, 25);
    brim.setColorAt(0, QColor(20, 10, 10, 200));
    brim.setColorAt(1, QColor(20, 10, 10, 0));
    p.setBrush(brim);
    p.drawRect(QRectF(16, 16, 32, 9));
    p.restore();
    // Eyes narrowed in the shade under heavy brows, one with a glint; a scar across the brow.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 236, 200));
    p.drawEllipse(QPointF(26.5, 24.8), 2.1, 0.9);
    p.drawEllipse(QPointF(37.5, 24.8), 2.1, 0.9);
    p.setBrush(kInk);
    p.drawEllipse(QPointF(26.9, 24.8), 0.95, 0.9);
    p.drawEllipse(QPointF(37.1, 24.8), 0.95, 0.9);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(37.5, 24.4), 0.4, 0.4);
    p.setBrush(QColor(40, 26, 20));
    p.drawPolygon(QPolygonF{{22, 21.2}, {30, 23.2}, {29.6, 24.1}, {22.4, 22.8}});
    p.drawPolygon(QPolygonF{{42, 21.2}, {34, 23.2}, {34.4, 24.1}, {41.6, 22.8}});
    p.setPen(QPen(QColor(160, 60, 60), 0.9));
    p.drawLine(QPointF(38.5, 18.5), QPointF(41.5, 29));
    for (double t : {0.3, 0.55, 0.8}) {
        // Points on the scar itself: t runs along the line from (38.5, 18.5) to (41.5, 29), so 0.3
        // gives (39.4, 21.65). If the scar is moved, these numbers must move with it.
        const QPointF at(38.5 + 3 * t, 18.5 + 10.5 * t);
        p.drawLine(at - QPointF(1.3, -0.3), at + QPointF(1.3, -0.3));
    }
    // A broad nose, drawn by its shadow; a mouth turned down; the cigar at its corner.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(150, 96, 70, 150));
    QPainterPath nose;
    nose.moveTo(31, 24.5);
    nose.cubicTo(30.4, 27, 28.6, 28.6, 29.4, 30.2);
    nose.quadTo(32, 31.4, 34.6, 30.2);
    nose.cubicTo(35.2, 29, 34, 28, 33.2, 26.8);
    nose.closeSubpath();
    p.drawPath(nose);
    p.setPen(InkPen(0.7));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(29.2, 28.2, 5.6, 2.6), 200 * 16, 140 * 16);
    p.setPen(InkPen(1.1));
    QPainterPath frown;
    frown.moveTo(26.6, 36.2);
    frown.quadTo(32, 33.8, 37.6, 35.4);
    p.drawPath(frown);
    p.setPen(QPen(QColor(120, 70, 50, 140), 0.7));
    p.drawLine(QPointF(25, 31), QPointF(26.4, 35.4));
    p.save();
    p.translate(38, 34.5);
    // The cigar is drawn level from the corner of the mouth and turned up by 14 degrees. Its far
    // end, 13 units out, lands at about (50.6, 31.4); the ember below is placed there in picture
    // coordinates and does not follow if the angle or length changes.
    p.rotate(-14);
    p.setPen(InkPen(0.7));
    p.setBrush(QColor(110, 66, 36));
    p.drawRoundedRect(QRectF(-1, -1.6, 14, 3.2), 1.4, 1.4);
    p.setBrush(QColor(200, 180, 150));
    p.drawRect(QRectF(11, -1.6, 2, 3.2));
    p.restore();
    Glow(p, QPointF(51, 31.5), 4, QColor(255, 120, 30), 0.9);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 170, 60));
    p.drawEllipse(QPointF(51, 31.5), 1.3, 1.3);
    // Fedora with a white band.
    QPainterPath crown;
    crown.moveTo(17, 16);
    crown.cubicTo(16.5, 8, 19, 2, 25, 1.5);
    crown.quadTo(32, 4, 39, 1.5);
    crown.cubicTo(45, 2, 47.5, 8, 47, 16);
    crown.closeSubpath();
    QLinearGradient felt(17, 0, 47, 0);
    felt.setColorAt(0, QColor(70, 66, 70));
    felt.setColorAt(0.5, QColor(36, 34, 38));
    felt.setColorAt(1, QColor(14, 14, 18));
    p.setPen(InkPen(1));
    p.setBrush(felt);
    p.drawPath(crown);
    p.save();
    p.setClipPath(crown);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(236, 232, 220));
    // The band is trimmed by the crown. The brim drawn later covers it from about y 13.75 down in
    // the middle.
    p.drawRect(QRectF(15, 11.5, 34, 4));
    p.restore();
    QPainterPath brimPath;
    brimPath.moveTo(6, 17.5);
    brimPath.cubicTo(14, 12.5, 50, 12.5, 58, 17.5);
    brimPath.cubicTo(50, 22.5, 14, 22.5, 6, 17.5);
    p.setBrush(felt);
    p.drawPath(brimPath);
}

void Stranger(QPainter& p)
{
    // Never seen: stands in until a message puts a speaker in its place.
    p.fillRect(QRectF(0, 0, 64, 64), QColor(40, 34, 30));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(70, 62, 56));
    p.drawEllipse(QPointF(32, 26), 12, 14);
    // The rectangle runs on to y 68, past the lower edge at 64, so only its upper corners look
    // rounded and it reads as shoulders.
    p.drawRoundedRect(QRectF(10, 44, 44, 24), 12, 12);
    DrawText(p, PlacedText(ArtFont(Face::Bookman, 20), QStringLiteral("?"), QRectF(0, 14, 64, 24), Align::Centre),
             QColor(150, 136, 120));
}

} // namespace

QImage Portrait(int id)
{
    return Opaque(Draw(64, 64, 4, [id](QPainter& p) {
        p.setClipRect(QRectF(0, 0, 64, 64));
        switch (id) {
        case 102: Host(p); break;
        case 103: Leader(p); break;
        case 101:
            // A regular of the bar.
            Shelves(p);
            // Reuses the window figure at 64/48, a third larger. Its point (24, 48) goes to (32,
            // 68), so the lowest part visible at y 64 is local y 45. The shelves are drawn before
            // the change and keep their size; nothing follows that would need the old transform.
            p.translate(32, 68);
            p.scale(64.0 / 48, 64.0 / 48);
            p.translate(-24, -48);
            Lady(p, 0, Pose::Up);
            break;
        default: Stranger(p); break;
        }
    }));
}

} // namespace gen
