#pragma once
// The viewer's window: one help file, one topic at a time, with the
// contents and back buttons. Problems with the file are shown in place
// of the topic, naming the file.

#include "helpviewer/HelpFile.h"

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <QTextBrowser>
#include <QWidget>

#include <optional>

class QPushButton;
class QUrl;

namespace pg::help {

inline const QString kWindowTitle = QStringLiteral(u"PIERGLOW ヘルプ");

// Loads nothing but the page it is given: no images, no style sheets,
// no other files.
class TopicBrowser : public QTextBrowser {
public:
    using QTextBrowser::QTextBrowser;
    QVariant loadResource(int type, const QUrl& name) override;
};

class HelpWindow : public QWidget {
public:
    // `path` as the system names it; shown to the player decoded.
    HelpWindow(const QByteArray& path, quint32 context, QWidget* parent = nullptr);

    // The topic on show, 0 while a problem is shown.
    quint32 CurrentTopic() const { return current_; }
    QString ShownText() const;
    void ShowTopic(quint32 context);

private:
    void OpenLink(const QUrl& url);
    void Back();
    void UpdateButtons();

    QString shownPath_;
    Loaded loaded_;
    quint32 current_ = 0;
    QList<quint32> history_;
    TopicBrowser* browser_;
    QPushButton* contents_;
    QPushButton* back_;
};

struct Request {
    QByteArray path; // as given, byte for byte
    quint32 context = kContents;
};

// pierglow-help [--context N] [--] FILE, from the program's own argument
// bytes: a file name need not be valid in any encoding. nullopt, with
// `error` set, when the arguments are not of that form.
std::optional<Request> ParseArguments(const QList<QByteArray>& arguments, QString* error);

} // namespace pg::help
