#pragma once
// The message window: one line of speech with the speaker's portrait.
// Any key that gives a character closes it, as do OK, Enter and the close
// box; MainModule::ShowMessage builds a fresh one for every line.

#include "dialogs/ToolDialog.h"

class QLabel;
class QPushButton;

class frmMes : public pg::ToolDialog {
    Q_OBJECT
public:
    frmMes();

    QLabel* Picture1;
    QLabel* Label1;
    QPushButton* cmdOk;

    // Whether a key press closes the window (it does when the key gives a
    // character, Enter included).
    static bool ClosesOn(const QKeyEvent& event);

protected:
    bool PreviewKey(QKeyEvent* event) override;

private:
    void cmdOk_Click();
    void Form_KeyPress();
};
