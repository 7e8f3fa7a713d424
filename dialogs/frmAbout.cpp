/*
 * Builds the about box in its constructor: a picture, two white lines of text on the black
 * backdrop and an OK button. Closing it also deletes it, through the base class, so it has to be
 * created with new.
 */
#include "dialogs/frmAbout.h"

#include "platform/Fonts.h"
#include "platform/Resources.h"
#include "platform/Twips.h"

#include <QLabel>
#include <QPushButton>

namespace {

// White, transparent, one line, as wide as its text.
QLabel* TextLine(QWidget* parent, const QString& text, QPoint at)
{
    auto* label = new QLabel(text, parent);
    label->move(at);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(pal);
    label->adjustSize();
    return label;
}

} // namespace

frmAbout::frmAbout() : pg::ToolDialog(QSize(pg::Px(5190), pg::Px(1800)), Frame::ToolWindow)
{
    setWindowTitle(QStringLiteral(u"バージョン情報"));
    // Set before the text lines are made: they inherit this font, and TextLine fits each label to
    // its text just once.
    setFont(pg::DesignFont(pg::kPGothic, 12, true));

    Image1 = new QLabel(this);
    Image1->setGeometry(pg::TwipsRect(0, 0, 1245, 1425));
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Image1->setPixmap(pg::StoredPicture("frmAbout", "Image1.bmp"));

    Label1 = TextLine(this, QStringLiteral("PIERGLOW Version 1.0"), QPoint(pg::Px(1080), pg::Px(360)));
    Label2 = TextLine(this, QStringLiteral(u"遊んでくれてありがとう！"),
                      QPoint(pg::Px(960), pg::Px(840)));

    cmdOk = pg::MakeOkButton(this, pg::TwipsRect(2160, 1320, 1095, 375));
    connect(cmdOk, &QPushButton::clicked, this, &frmAbout::cmdOk_Click);
    cmdOk->setFocus();
}

void frmAbout::cmdOk_Click()
{
    close();
}
