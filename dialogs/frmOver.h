#pragma once
// The result window: enemies hit, civilians hit and the score over a
// picture that carries their captions. Building it is its load: the two
// counts come from MainModule::HitCounts; the round end writes Label3.

#include "dialogs/ToolDialog.h"

class QLabel;
class QPushButton;

class frmOver : public pg::ToolDialog {
    Q_OBJECT
public:
    frmOver();

    QPushButton* cmdOk;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;

private:
    void Form_Load();
    void cmdOk_Click();
};
