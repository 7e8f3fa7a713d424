#include "platform/ImageControl.h"

#include <QMouseEvent>
#include <QPainter>

namespace pg {

ImageControl::ImageControl(QWidget* parent) : QWidget(parent)
{
    setMouseTracking(true);
    setAttribute(Qt::WA_NoSystemBackground);
}

void ImageControl::setPicture(const QPixmap& picture)
{
    // The round puts the same frame back on most ticks: that changes no
    // pixel, so it costs no repaint (and no trip to the X server).
    const bool same = picture.cacheKey() == picture_.cacheKey();
    picture_ = picture;
    if (!picture_.isNull())
        resize(picture_.deviceIndependentSize().toSize());
    if (!same)
        update();
}

void ImageControl::paintEvent(QPaintEvent*)
{
    if (picture_.isNull())
        return;
    QPainter painter(this);
    painter.drawPixmap(0, 0, picture_);
}

void ImageControl::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    if (event->button() == Qt::LeftButton)
        leftPressed_ = true;
    emit mouseDown();
}

// A fast second press is a press like any other.
void ImageControl::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }

void ImageControl::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    if (event->button() != Qt::LeftButton)
        return;
    // The flag is cleared before the rectangle is tested, so a release outside also uses up the
    // press and emits nothing.
    const bool wasPressed = leftPressed_;
    leftPressed_ = false;
    if (wasPressed && rect().contains(event->position().toPoint()))
        emit clicked();
}

void ImageControl::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
    emit mouseMove();
}

LabelControl::LabelControl(QWidget* parent) : QLabel(parent)
{
    setMouseTracking(true);
}

void LabelControl::mousePressEvent(QMouseEvent* event) { event->accept(); }
void LabelControl::mouseDoubleClickEvent(QMouseEvent* event) { event->accept(); }
void LabelControl::mouseReleaseEvent(QMouseEvent* event) { event->accept(); }

void LabelControl::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
    emit mouseMove();
}

} // namespace pg
