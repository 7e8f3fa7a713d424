/*
 * Renders pictures on enlarged canvases and supplies the colour, text and shape helpers used while
 * painting them. Draw calls the caller's function on a scaled painter and shrinks the result. Text
 * takes three steps: ArtFont loads a face, PlacedText turns a string into a positioned outline,
 * and DrawText paints it. Glow puts the painter back as it found it, but DrawText leaves its own
 * pen and brush set.
 */
#include "Kit.h"

#include <QRadialGradient>

#include <cmath>
#include <stdexcept>
#include <string>

namespace gen {

QImage Draw(int w, int h, int factor, const Paint& paint)
{
    QImage big(w * factor, h * factor, QImage::Format_ARGB32_Premultiplied);
    big.fill(Qt::transparent);
    {
        // The inner block ends the painter before the image is scaled or returned. A 60 x 48
        // picture at factor 4 is painted on 240 x 192 pixels, while `paint` still works in 60 x
        // 48.
        QPainter p(&big);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.scale(factor, factor);
        paint(p);
    }
    if (factor == 1)
        return big;
    return big.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QImage Opaque(const QImage& image, QColor under)
{
    QImage out(image.size(), QImage::Format_RGB32);
    out.fill(under);
    QPainter p(&out);
    p.drawImage(0, 0, image);
    return out;
}

QColor Mix(QColor a, QColor b, double t)
{
    // `t` is not clamped: 0 gives `a`, 1 gives `b`, and 0.25 between 0.2 and 0.6 gives 0.3. Alpha
    // is mixed too.
    auto m = [t](float x, float y) { return static_cast<float>(x + (y - x) * t); };
    return QColor::fromRgbF(m(a.redF(), b.redF()), m(a.greenF(), b.greenF()), m(a.blueF(), b.blueF()),
                            m(a.alphaF(), b.alphaF()));
}

QColor Alpha(QColor c, double a)
{
    c.setAlphaF(static_cast<float>(a));
    return c;
}

// Fonts come from files of Debian's fonts-urw-base35, read directly so that
// the pictures do not depend on what else is installed.
QRawFont ArtFont(Face face, double pixels)
{
    // Indexed by the value of Face, so both lists must keep the same order.
    static const char* const kFiles[] = {
        "/usr/share/fonts/opentype/urw-base35/NimbusSans-Bold.otf",
        "/usr/share/fonts/opentype/urw-base35/URWBookman-Demi.otf",
        "/usr/share/fonts/opentype/urw-base35/URWBookman-DemiItalic.otf",
    };
    const char* file = kFiles[static_cast<int>(face)];
    QRawFont font(QString::fromLatin1(file), pixels, QFont::PreferNoHinting);
    if (!font.isValid())
        throw std::runtime_error(std::string("font missing (fonts-urw-base35): ") + file);
    return font;
}

namespace {
// Lays the glyphs out along a baseline at y = 0, starting at x = 0.
QPainterPath TextPath(const QRawFont& font, const QString& text, double spacing)
{
    const QList<quint32> glyphs = font.glyphIndexesForString(text);
    const QList<QPointF> advances = font.advancesForGlyphIndexes(glyphs);
    QPainterPath path;
    double x = 0;
    for (qsizetype i = 0; i < glyphs.size(); ++i) {
        path.addPath(font.pathForGlyph(glyphs[i]).translated(x, 0));
        x += advances[i].x() + spacing;
    }
    return path;
}
} // namespace

QPainterPath PlacedText(const QRawFont& font, const QString& text, const QRectF& box, Align align,
                        double spacing)
{
    QPainterPath path = TextPath(font, text, spacing);
    // Alignment uses the inked outline, not the advances, so side bearings and trailing spacing do
    // not shift the text.
    const QRectF r = path.boundingRect();
    double x = box.left() - r.left();
    if (align == Align::Centre)
        x = box.center().x() - r.center().x();
    else if (align == Align::Right)
        x = box.right() - r.right();
    // The baseline goes half a capital height below the centre: with capitals 20 high and a centre
    // at 50, it lies at 60.
    path.translate(x, box.center().y() + font.capHeight() / 2);
    return path;
}

void DrawText(QPainter& p, const QPainterPath& path, const QBrush& fill, QColor outline, double width)
{
    // The outline comes first and the fill then hides its inner half, so a width of 4 shows as
    // about 2.
    if (width > 0) {
        p.setPen(QPen(outline, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawPath(path);
}

void Glow(QPainter& p, QPointF centre, double rx, double ry, QColor colour, double strength)
{
    p.save();
    p.translate(centre);
    // Squashes a circle of radius `rx` into the ellipse, gradient included; `rx` must not be zero.
    p.scale(1, ry / rx);
    QRadialGradient g(QPointF(0, 0), rx);
    g.setColorAt(0, Alpha(colour, strength));
    g.setColorAt(0.45, Alpha(colour, strength * 0.45));
    g.setColorAt(1, Alpha(colour, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(QPointF(0, 0), rx, rx);
    p.restore();
}

void Glow(QPainter& p, QPointF centre, double radius, QColor colour, double strength)
{
    Glow(p, centre, radius, radius, colour, strength);
}

QPen InkPen(double width)
{
    return QPen(colour::kInk, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

QPolygonF Star(QPointF centre, double outer, double inner, int points, double turn)
{
    QPolygonF star;
    for (int i = 0; i < points * 2; ++i) {
        // Corners alternate between outer and inner radius, starting at the top. `turn` is in
        // radians; five points give ten corners 36 degrees apart.
        const double a = turn + i * M_PI / points - M_PI / 2;
        const double r = (i % 2) ? inner : outer;
        star << centre + QPointF(std::cos(a) * r, std::sin(a) * r);
    }
    return star;
}

} // namespace gen
