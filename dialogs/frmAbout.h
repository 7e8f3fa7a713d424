#pragma once
// The about box: the about picture, the version line and a notice.

#include "dialogs/ToolDialog.h"

class QLabel;
class QPushButton;

class frmAbout : public pg::ToolDialog {
    Q_OBJECT
public:
    frmAbout();

    QLabel* Image1;
    QLabel* Label1;
    QLabel* Label2;
    QPushButton* cmdOk;

private:
    void cmdOk_Click();
};
