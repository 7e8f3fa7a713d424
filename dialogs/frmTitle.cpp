#include "dialogs/frmTitle.h"

#include "dialogs/ClickLabel.h"
#include "platform/Fonts.h"
#include "platform/Resources.h"
#include "platform/Twips.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTimer>

frmTitle::frmTitle(QTimer* timer1, std::array<QWidget*, 4> icons)
    : pg::ToolDialog(QSize(pg::Px(4770), pg::Px(3465)), Frame::BorderOnly), timer1_(timer1),
      icons_(icons)
{
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    SetBackgroundPicture(pg::StoredPicture("frmTitle", "background.bmp"));

    // Lies below the client area: never seen, yet it takes all typing.
    Text1 = new QLineEdit(this);
    Text1->setGeometry(pg::TwipsRect(120, 3840, 2655, 240));
    Text1->setFont(pg::DesignFont(pg::kPGothic, 8.25, false));
    connect(Text1, &QLineEdit::textChanged, this, &frmTitle::Text1_Change);

    // Shorter than a line of its font, so the text is cut at its foot.
    Label1 = new pg::ClickLabel(QStringLiteral(u"クリックで始める"), this);
    Label1->setGeometry(pg::TwipsRect(1800, 3000, 2895, 135));
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label1->setFont(pg::DesignFont(pg::kPGothic, 8.25, false));
    Label1->setFocusPolicy(Qt::NoFocus);
    QPalette white = Label1->palette();
    white.setColor(QPalette::WindowText, Qt::white);
    Label1->setPalette(white);
    connect(Label1, &pg::ClickLabel::clicked, this, &frmTitle::Label1_Click);

    Text1->setFocus();
    // Last, so that the edit box and the label both get the filter.
    InstallKeyPreview();
}

bool frmTitle::PreviewKey(QKeyEvent* event)
{
    // The character decides, not the key: a carriage return, which Enter,
    // keypad Enter and Ctrl+M give, with or without Ctrl, Alt or Shift.
    if (event->text() != QStringLiteral("\r"))
        return false;
    Form_KeyPress();
    return true;
}

void frmTitle::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    Form_MouseDown();
}

void frmTitle::Form_KeyPress()
{
    // The match is exact, case included. The 10 ms interval holds until frmMain sets another, with
    // the handgun or at a round's end. Any other text just closes the window.
    const QString typed = Text1->text();
    if (typed == FastTickCode) {
        if (timer1_)
            timer1_->setInterval(10);
    } else if (typed == ItemRevealCode) {
        for (QWidget* icon : icons_)
            if (icon)
                icon->setVisible(true);
    }
    close();
}

void frmTitle::Form_MouseDown()
{
    close();
}

void frmTitle::Label1_Click()
{
    close();
}

void frmTitle::Text1_Change()
{
    // Deleting everything leaves a lone underscore; the opening notice does not return.
    Label1->setText(Text1->text() + QStringLiteral("_"));
}
