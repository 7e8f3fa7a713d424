#pragma once
// The forms toolkit's image control and label, as the game relies on them:
// a picture drawn unscaled from the top-left, the control taking the size
// of each picture put into it and keeping its rectangle (and its mouse
// input) when emptied. Every visible control takes the mouse events over
// it, handled or not, so only bare background reaches the window's own
// handler.

#include <QLabel>
#include <QPixmap>
#include <QWidget>

namespace pg {

class ImageControl : public QWidget {
    Q_OBJECT
public:
    explicit ImageControl(QWidget* parent = nullptr);

    // A null pixmap empties the control; any other takes its size.
    void setPicture(const QPixmap& picture);
    const QPixmap& picture() const { return picture_; }

signals:
    void mouseDown();
    void mouseMove();
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QPixmap picture_;
    bool leftPressed_ = false;
};

class LabelControl : public QLabel {
    Q_OBJECT
public:
    explicit LabelControl(QWidget* parent = nullptr);

signals:
    void mouseMove();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
};

} // namespace pg
