#pragma once
// The title window. What the player types goes, unseen, into Text1 below
// the visible area and is echoed in place of the notice; Enter checks it
// against the two codes and closes the window. A mouse press anywhere but
// on the notice closes it at once, a click on the notice too.
//
// Build it with new: it deletes itself when closed.

#include "dialogs/ToolDialog.h"

#include <QString>
#include <array>

class QLineEdit;
class QTimer;

namespace pg {
class ClickLabel;
}

inline const QString FastTickCode = QStringLiteral("velocityburst");
inline const QString ItemRevealCode = QStringLiteral("fullkits");

class frmTitle : public pg::ToolDialog {
    Q_OBJECT
public:
    // timer1: the game window's round timer; icons: its Image1 to Image4.
    frmTitle(QTimer* timer1, std::array<QWidget*, 4> icons);

    QLineEdit* Text1;
    pg::ClickLabel* Label1;

protected:
    bool PreviewKey(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void Form_KeyPress();
    void Form_MouseDown();
    void Label1_Click();
    void Text1_Change();

    QTimer* timer1_;
    std::array<QWidget*, 4> icons_;
};
