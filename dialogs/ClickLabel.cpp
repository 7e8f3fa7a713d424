#include "dialogs/ClickLabel.h"

#include <QMouseEvent>

namespace pg {

void ClickLabel::mousePressEvent(QMouseEvent* event)
{
    // Taken here, so a press on the label never reaches the window.
    event->accept();
    if (event->button() == Qt::LeftButton)
        pressed_ = true;
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    const bool click = pressed_ && event->button() == Qt::LeftButton
        && rect().contains(event->position().toPoint());
    pressed_ = false;
    if (click)
        emit clicked();
}

} // namespace pg
