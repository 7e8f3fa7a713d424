#pragma once
// The round's modal windows in a form a test can compare: "102:text" for a
// line with the host's portrait, "over:enemies/civilians/score" for the
// result window, the class name for any other.

#include "dialogs/frmMes.h"
#include "dialogs/frmOver.h"
#include "platform/Resources.h"

#include <QImage>
#include <QLabel>
#include <QPixmap>

inline bool SamePicture(const QPixmap& a, const QPixmap& b)
{
    return a.toImage().convertToFormat(QImage::Format_RGB32)
        == b.toImage().convertToFormat(QImage::Format_RGB32);
}

inline QString Describe(QWidget* w)
{
    if (auto* mes = qobject_cast<frmMes*>(w)) {
        QString who = QStringLiteral("?");
        for (int id : {102, 103})
            if (SamePicture(mes->Picture1->pixmap(), pg::LoadResPicture(id)))
                who = QString::number(id);
        return who + QLatin1Char(':') + mes->Label1->text();
    }
    if (auto* over = qobject_cast<frmOver*>(w))
        return QStringLiteral("over:%1/%2/%3")
            .arg(over->Label1->text(), over->Label2->text(), over->Label3->text());
    return QString::fromLatin1(w->metaObject()->className());
}
