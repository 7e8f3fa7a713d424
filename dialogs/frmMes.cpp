#include "dialogs/frmMes.h"

#include "dialogs/ShowMessage.h"
#include "platform/Fonts.h"
#include "platform/Resources.h"
#include "platform/Twips.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

frmMes::frmMes() : pg::ToolDialog(QSize(pg::Px(5505), pg::Px(1545)), Frame::ToolWindow)
{
    setWindowTitle(QStringLiteral("Message"));
    SetBackgroundPicture(pg::StoredPicture("frmMes", "background.bmp"));

    // Tab order follows creation: the portrait, then OK.
    Picture1 = new QLabel(this);
    Picture1->setGeometry(pg::TwipsRect(120, 600, 975, 975));
    Picture1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Picture1->setAutoFillBackground(true);
    QPalette black = Picture1->palette();
    black.setColor(QPalette::Window, Qt::black);
    Picture1->setPalette(black);
    Picture1->setFocusPolicy(Qt::StrongFocus);
    Picture1->setPixmap(pg::StoredPicture("frmMes", "Picture1.bmp"));

    Label1 = new QLabel(this);
    Label1->setGeometry(pg::TwipsRect(1320, 120, 4095, 1335));
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label1->setWordWrap(true);
    Label1->setFont(pg::DesignFont(pg::kPGothic, 12, true));
    Label1->setAutoFillBackground(true);
    QPalette white = Label1->palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, white.color(QPalette::ButtonText));
    Label1->setPalette(white);

    cmdOk = pg::MakeOkButton(this, pg::TwipsRect(4320, 1080, 1095, 375));
    cmdOk->raise();
    connect(cmdOk, &QPushButton::clicked, this, &frmMes::cmdOk_Click);

    // The default button would otherwise take the focus when shown.
    Picture1->setFocus();
    InstallKeyPreview();
}

bool frmMes::ClosesOn(const QKeyEvent& event)
{
    const int key = event.key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        return true;
    // Alt combinations are menu keys and give no character.
    if (event.modifiers() & (Qt::AltModifier | Qt::MetaModifier))
        return false;
    if (key == Qt::Key_Escape || key == Qt::Key_Backspace)
        return true;
    // Printable keys (Qt's codes for them are their Latin-1 characters),
    // also with Ctrl, which gives a control character.
    if (key >= Qt::Key_Space && key <= Qt::Key_ydiaeresis)
        return true;
    // Keys beyond Latin-1 that still type something (kana, yen, ...).
    const QString text = event.text();
    return !text.isEmpty() && text.at(0).isPrint();
}

bool frmMes::PreviewKey(QKeyEvent* event)
{
    if (!ClosesOn(*event))
        return false;
    Form_KeyPress();
    return true;
}

void frmMes::cmdOk_Click()
{
    close();
}

void frmMes::Form_KeyPress()
{
    close();
}

void MainModule::ShowMessage(int16_t portrait, const QString& text)
{
    // Closing deletes the window, so each line gets one built afresh.
    auto* mes = new frmMes;
    const QPixmap picture = pg::LoadResPicture(portrait);
    mes->Picture1->setPixmap(picture);
    mes->Label1->setText(text);
    mes->exec();
}
