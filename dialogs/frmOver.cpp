/*
 * Shows the round's figures right-aligned over a stored picture, with an OK button that closes the
 * window. The counts are turned into text once, during construction, so later changes to HitCounts
 * do not appear in an open window.
 */
#include "dialogs/frmOver.h"

#include "dialogs/HitCounts.h"
#include "platform/Fonts.h"
#include "platform/Resources.h"
#include "platform/Twips.h"

#include <QLabel>
#include <QPushButton>

namespace {

QLabel* Figure(QWidget* parent, const QRect& geometry, double points)
{
    // The starting "0" stays on Label3 until code outside this class replaces it.
    auto* label = new QLabel(QStringLiteral("0"), parent);
    label->setGeometry(geometry);
    label->setAlignment(Qt::AlignRight | Qt::AlignTop);
    label->setFont(pg::DesignFont(pg::kPGothic, points, true));
    pg::UseButtonTextColour(label);
    return label;
}

} // namespace

frmOver::frmOver() : pg::ToolDialog(QSize(pg::Px(3930), pg::Px(3075)), Frame::ToolWindow)
{
    SetBackgroundPicture(pg::StoredPicture("frmOver", "background.bmp"));

    cmdOk = pg::MakeOkButton(this, pg::TwipsRect(2640, 2640, 1095, 375));
    connect(cmdOk, &QPushButton::clicked, this, &frmOver::cmdOk_Click);
    Label1 = Figure(this, pg::TwipsRect(1560, 840, 1335, 255), 12);
    Label2 = Figure(this, pg::TwipsRect(1560, 1200, 1335, 255), 12);
    Label3 = Figure(this, pg::TwipsRect(1560, 1920, 1095, 375), 18);
    cmdOk->setFocus();

    // Must come after the labels are created, since it writes through their pointers.
    Form_Load();
}

void frmOver::Form_Load()
{
    Label1->setText(QString::number(MainModule::HitCounts[0]));
    Label2->setText(QString::number(MainModule::HitCounts[1]));
}

void frmOver::cmdOk_Click()
{
    // This also deletes the window, by the attribute set in ToolDialog's constructor.
    close();
}
