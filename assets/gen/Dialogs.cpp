// Backgrounds of the message window (a speech balloon beside the portrait)
// and of the result window (the bar's bill with its captions).

#include "Art.h"
#include "Kit.h"

#include <QLinearGradient>

#include <cmath>

namespace gen {
namespace {

using namespace colour;

// Fills r with a vertical brown gradient and 70 faint strokes of grain. The seed sets the
// generator's start, so the two windows get different grain from the same code.
void WoodPanel(QPainter& p, const QRectF& r, uint32_t seed)
{
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, QColor(60, 36, 20));
    g.setColorAt(1, QColor(30, 18, 10));
    p.fillRect(r, g);
    Lcg rng{seed};
    for (int i = 0; i < 70; ++i) {
        const double y = r.top() + rng.Unit() * r.height();
        // Only the start of a stroke is kept inside r; its end may run past the right side. Both
        // callers pass the whole picture, so the image edge cuts it off.
        const double x = r.left() + rng.Unit() * r.width();
        const double len = 20 + 60 * rng.Unit();
        p.setPen(QPen(QColor(rng.Unit() < 0.5 ? 0 : 140, 70, 30, 40), 0.6 + rng.Unit()));
        QPainterPath grain;
        grain.moveTo(x, y);
        // Both ends lie at the same height and, with Unit() between 0 and 1, the control points
        // stray at most 0.75 from it, so the grain wavers but stays level.
        grain.cubicTo(x + len / 3, y + 1.5 * (rng.Unit() - 0.5), x + 2 * len / 3, y + 1.5 * (rng.Unit() - 0.5), x + len, y);
        p.drawPath(grain);
    }
}

} // namespace

// Painted back to front: wood, lamp, portrait frame, then the balloon, whose tail tip at x = 73
// has to lie over the frame's right side.
QImage MessageBackground()
{
    return Opaque(Draw(367, 103, 2, [](QPainter& p) {
        WoodPanel(p, QRectF(0, 0, 367, 103), 3);
        // A small lamp over the portrait.
        Glow(p, QPointF(40, 16), 40, 30, kLamp, 0.5);
        p.setPen(QPen(kInk, 1));
        p.drawLine(QPointF(40, 0), QPointF(40, 9));
        p.setPen(InkPen(0.8));
        p.setBrush(QColor(40, 70, 50));
        // Angles are in sixteenths of a degree, so this is the upper half of the ellipse: a shade
        // with its flat side at y = 14, over which the bulb is then drawn.
        p.drawChord(QRectF(31, 8, 18, 12), 0, 180 * 16);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 240, 190));
        p.drawEllipse(QPointF(40, 14.5), 3.5, 1.6);
        // Brass frame around the portrait's box (8, 40) 65 x 65.
        p.setPen(QPen(kBrassDark, 3));
        p.setBrush(Qt::black);
        // The pen is 3 wide and centred on 5.5, so it covers 4 to 7 and leaves one unit of black
        // before the portrait's box at 8.
        p.drawRect(QRectF(5.5, 37.5, 70, 70));
        p.setPen(QPen(kBrass, 1));
        p.setBrush(Qt::NoBrush);
        // This thin line covers 4 to 5, the outermost third of the dark frame, and reads as a lit
        // edge.
        p.drawRect(QRectF(4.5, 36.5, 72, 72));
        // The speech balloon behind the text (88, 8) 273 x 89, pointing at the portrait.
        QPainterPath balloon;
        balloon.addRoundedRect(QRectF(83, 3.5, 282, 96), 11, 11);
        QPainterPath tail;
        // The tail starts at x = 86, inside the balloon's left edge at 83. The overlap lets
        // united() merge both into one outline with no line across the joint.
        tail.moveTo(86, 44);
        tail.quadTo(80, 54, 73, 56);
        tail.quadTo(82, 60, 86, 64);
        tail.closeSubpath();
        balloon = balloon.united(tail);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 110));
        // The shadow is the same path shifted by 2, so it follows the tail too. At the right it
        // ends at 365 + 2 = 367, just within the picture.
        p.drawPath(balloon.translated(2, 2));
        p.setPen(QPen(kInk, 1.6));
        p.setBrush(Qt::white);
        p.drawPath(balloon);
    }));
}

QImage ResultBackground()
{
    return Opaque(Draw(265, 175, 2, [](QPainter& p) {
        WoodPanel(p, QRectF(0, 0, 265, 175), 9);
        // The bill: paper with a torn lower edge.
        QPainterPath paper;
        paper.moveTo(10, 5);
        paper.lineTo(255, 5);
        paper.lineTo(255, 164);
        // The tear runs from right to left in 35 steps of 7, which is the paper's width of 245.
        // The points go from x = 251.5 to 13.5, alternating between y = 164.5 and 168.
        for (int i = 0; i < 35; ++i)
            paper.lineTo(255 - (i + 0.5) * 7, i % 2 ? 168 : 164.5);
        paper.lineTo(10, 165);
        paper.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 120));
        p.drawPath(paper.translated(2.5, 2.5));
        QLinearGradient sheet(0, 5, 0, 168);
        sheet.setColorAt(0, QColor(252, 246, 226));
        sheet.setColorAt(1, QColor(236, 222, 190));
        p.setPen(InkPen(1));
        p.setBrush(sheet);
        p.drawPath(paper);
        // A glass left its ring on it.
        p.setPen(QPen(QColor(170, 110, 50, 60), 2.2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(226, 36), 16, 15);
        p.setPen(QPen(QColor(170, 110, 50, 40), 1));
        p.drawEllipse(QPointF(227, 37), 13, 12.5);

        const QColor ink(40, 26, 18);
        const QColor red(170, 26, 30);
        // The box spans the paper from 10 to 255, so the heading centres on x = 132.5, as do the
        // two rules below it from 24 to 241.
        DrawText(p, PlacedText(ArtFont(Face::Bookman, 24), QStringLiteral("Result"), QRectF(10, 12, 245, 28), Align::Centre, 1),
                 red);
        p.setPen(QPen(red, 0.9));
        p.drawLine(QPointF(24, 44), QPointF(241, 44));
        p.drawLine(QPointF(24, 46.5), QPointF(241, 46.5));

        const QRawFont caption = ArtFont(Face::Sans, 14);
        // These two captions start at 40 to leave room for the hat and bow, which lie between 22
        // and 38.
        DrawText(p, PlacedText(caption, QStringLiteral("Hit"), QRectF(40, 56, 60, 17), Align::Left), ink);
        DrawText(p, PlacedText(caption, QStringLiteral("Miss"), QRectF(40, 80, 60, 17), Align::Left), ink);
        DrawText(p, PlacedText(ArtFont(Face::Sans, 17), QStringLiteral("Total"), QRectF(24, 128, 76, 25), Align::Left), ink);
        DrawText(p, PlacedText(caption, QStringLiteral("Point"), QRectF(183, 128, 66, 25), Align::Left), ink);
        // Dotted leaders towards the figures, and the sum line.
        p.setPen(QPen(Alpha(ink, 0.5), 1, Qt::DotLine));
        // The leaders start at different places because the captions differ in width, but both
        // stop at 150 so that the figures can line up.
        p.drawLine(QPointF(70, 69), QPointF(150, 69));
        p.drawLine(QPointF(78, 93), QPointF(150, 93));
        p.setPen(QPen(ink, 1));
        p.drawLine(QPointF(24, 114), QPointF(241, 114));
        p.drawLine(QPointF(24, 116.5), QPointF(241, 116.5));
        // Small marks for who was hit: a hat, a bow.
        p.setPen(InkPen(0.7));
        p.setBrush(QColor(44, 40, 48));
        p.drawRoundedRect(QRectF(26, 58, 8, 7), 2, 2);
        p.drawEllipse(QRectF(22, 63.5, 16, 3.6));
        p.setBrush(QColor(255, 40, 140));
        QPainterPath bow;
        // Both loops start and end at the knot (30, 88.5), and their points mirror each other
        // about x = 30, so one closed path draws the whole bow.
        bow.moveTo(30, 88.5);
        bow.cubicTo(28, 85, 23, 85.5, 24, 88.5);
        bow.cubicTo(23, 91.5, 28, 92, 30, 88.5);
        bow.cubicTo(32, 85, 37, 85.5, 36, 88.5);
        bow.cubicTo(37, 91.5, 32, 92, 30, 88.5);
        p.drawPath(bow);
    }));
}

} // namespace gen
