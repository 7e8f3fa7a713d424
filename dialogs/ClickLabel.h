#pragma once
// A label that takes its own mouse presses and reports a click: a left
// press and its release over the label.

#include <QLabel>

namespace pg {

class ClickLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool pressed_ = false;
};

} // namespace pg
