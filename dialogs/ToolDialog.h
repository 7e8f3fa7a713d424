#pragma once
// What the game's small modal windows share: a tool-window frame with a
// close box only, no taskbar entry, a fixed client size with a black
// background and an optional picture drawn unscaled from the top left,
// centring on the screen whenever one is built, key preview, and the game
// window as owner, so that the window manager minimises and restores the
// two together.

#include <QDialog>
#include <QPixmap>
#include <QSize>

class QKeyEvent;
class QLabel;
class QPushButton;

namespace pg {

class ToolDialog : public QDialog {
    Q_OBJECT
public:
    enum class Frame {
        ToolWindow,  // small title bar with a close box only
        BorderOnly,  // thin fixed border, no title bar at all
    };

    ToolDialog(QSize client, Frame frame);

protected:
    void SetBackgroundPicture(const QPixmap& picture);

    // Filters key presses on the window and every child built so far, so the
    // window sees each key before the focused control. Call once the
    // controls exist.
    void InstallKeyPreview();
    // A key press seen ahead of the focused control; true consumes it.
    virtual bool PreviewKey(QKeyEvent* event);

    bool eventFilter(QObject* watched, QEvent* event) override;
    // Esc does nothing here: none of these windows has a cancel button.
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    Frame frame_;
    QPixmap background_;
};

// An "OK" push button in the game's button font, the window's default.
QPushButton* MakeOkButton(QWidget* parent, const QRect& geometry);

// Label text in the system's button-text colour.
void UseButtonTextColour(QLabel* label);

// An empty caption stays empty on X11, where the toolkit would put the
// program's name in its place.
void ClearNativeTitle(QWidget* window);

// A thin border and no title bar, where the toolkit would leave the window
// with no frame at all.
void BorderOnlyFrame(QWidget* window);

// Keeps a window off the taskbar where the window manager would list it.
void SkipTaskbar(QWidget* window);

} // namespace pg
