#include "Art.h"
#include "Kit.h"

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

using namespace colour;

// ---------------------------------------------------------------- items

void Handgun(QPainter& p)
{
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(QColor(90, 96, 110));
    p.drawRect(QRectF(12, 16, 36, 8));
    p.setBrush(QColor(110, 70, 40));
    p.drawRoundedRect(QRectF(12, 22, 10, 18), 3, 3);
}

void Bottle(QPainter& p)
{
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(QColor(60, 130, 60));
    p.drawRoundedRect(QRectF(22, 16, 16, 28), 4, 4);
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
    p.drawLine(QPointF(30, 24), QPointF(30, 16));
    p.drawLine(QPointF(30, 24), QPointF(36, 24));
}

} // namespace

// ---------------------------------------------------------------- pictures

QImage ItemIcon(int index)
{
    using namespace layout;
    const QImage background = MainBackground();
    const QImage place = background.copy(kItemX[index], kItemY, kItemW, kItemH);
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

QImage IconArt(int size)
{
    return Draw(size, size, 4, [size](QPainter& p) {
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
