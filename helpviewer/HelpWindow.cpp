/*
 * Shows the topics of one help file with buttons for contents and back, and reads the viewer's
 * command line into a Request. The file is loaded once, when the window is constructed. Start
 * page, buttons and links all go through ShowTopic, which replaces the page and keeps current_ and
 * history_ in step; UpdateButtons derives the button states from those two.
 */
#include "helpviewer/HelpWindow.h"

#include "platform/Fonts.h"

#include <QFile>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QTextDocument>
#include <QUrl>
#include <QVBoxLayout>

namespace pg::help {

namespace {

const QString kStyle = QStringLiteral(
    "h1 { font-size: 20px; color: #6b2a0e; margin-bottom: 10px; }"
    "h2 { font-size: 16px; color: #6b2a0e; margin-top: 14px; margin-bottom: 4px; }"
    "p { margin-top: 4px; margin-bottom: 8px; line-height: 140%; }"
    "li { margin-bottom: 3px; }"
    "a { color: #1a4f9c; }");

} // namespace

// Answers each resource request with an empty value, so a page consists only of the HTML passed to
// setHtml.
QVariant TopicBrowser::loadResource(int, const QUrl&)
{
    return {};
}

// The file is opened by its raw bytes; the decoded name serves only for display.
HelpWindow::HelpWindow(const QByteArray& path, quint32 context, QWidget* parent)
    : QWidget(parent), shownPath_(QFile::decodeName(path)), loaded_(Load(path))
{
    setWindowTitle(kWindowTitle);
    // The window deletes itself when closed, so it must be created with new.
    setAttribute(Qt::WA_DeleteOnClose);
    QSize size(560, 600);
    // Each side is limited on its own: an available area of 800 by 600 allows 720 by 540, which
    // gives a window of 560 by 540.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableSize() * 9 / 10);
    resize(size);

    contents_ = new QPushButton(QStringLiteral(u"目次(&C)"), this);
    back_ = new QPushButton(QStringLiteral(u"戻る(&B)"), this);
    const QFont buttonFont = DesignFont(kPGothic, 9, false);
    contents_->setFont(buttonFont);
    back_->setFont(buttonFont);

    browser_ = new TopicBrowser(this);
    // The browser must not follow links itself; it still emits anchorClicked, and OpenLink
    // decides.
    browser_->setOpenLinks(false);
    browser_->setOpenExternalLinks(false);
    browser_->document()->setDefaultFont(DesignFont(kPGothic, 11, false));
    // The style sheet affects only HTML set afterwards, so it has to be in place before the first
    // ShowTopic.
    browser_->document()->setDefaultStyleSheet(kStyle);
    browser_->document()->setDocumentMargin(14);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(contents_);
    buttons->addWidget(back_);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addLayout(buttons);
    layout->addWidget(browser_, 1);

    connect(contents_, &QPushButton::clicked, this, [this] { ShowTopic(kContents); });
    connect(back_, &QPushButton::clicked, this, &HelpWindow::Back);
    connect(browser_, &QTextBrowser::anchorClicked, this, &HelpWindow::OpenLink);

    ShowTopic(context);
    // The first page has nothing to go back to. ShowTopic set the buttons before this clearing,
    // hence the second update.
    history_.clear();
    UpdateButtons();
}

QString HelpWindow::ShownText() const
{
    return browser_->toPlainText();
}

void HelpWindow::ShowTopic(quint32 context)
{
    if (loaded_.error != Error::None) {
        browser_->setHtml(ErrorHtml(shownPath_, ErrorMessage(loaded_)));
        current_ = 0;
        UpdateButtons();
        return;
    }
    const Topic* topic = loaded_.document.Find(context);
    // The page being left is remembered unless it is the same topic or an error page, for which
    // current_ is 0. Going from topic 1 to 2 leaves 1 in history_; if the new topic is missing,
    // Back still returns to 1.
    if (current_ != 0 && current_ != context)
        history_.append(current_);
    if (!topic) {
        browser_->setHtml(ErrorHtml(shownPath_, MissingTopicMessage(context)));
        current_ = 0;
    } else {
        browser_->setHtml(TopicHtml(*topic));
        current_ = context;
    }
    UpdateButtons();
}

void HelpWindow::OpenLink(const QUrl& url)
{
    // Only links between topics; anything else in a page is ignored.
    if (url.scheme() != QLatin1String("topic"))
        return;
    bool ok = false;
    const uint context = url.path().toUInt(&ok);
    if (ok)
        ShowTopic(context);
}

void HelpWindow::Back()
{
    if (history_.isEmpty())
        return;
    const quint32 previous = history_.takeLast();
    current_ = 0; // not pushed again
    ShowTopic(previous);
}

void HelpWindow::UpdateButtons()
{
    const bool usable = loaded_.error == Error::None;
    // The contents button also stays disabled when the file has no topic 1.
    contents_->setEnabled(usable && loaded_.document.Find(kContents) && current_ != kContents);
    back_->setEnabled(usable && !history_.isEmpty());
}

// Returns nothing on failure and writes the reason only if error is not null. Entry 0 is the
// program name and is skipped.
std::optional<Request> ParseArguments(const QList<QByteArray>& arguments, QString* error)
{
    auto fail = [&](const QString& why) -> std::optional<Request> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    Request request;
    QList<QByteArray> files;
    bool options = true;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QByteArray& a = arguments[i];
        // A lone "-" counts as a file name, and so does everything after "--", which allows names
        // that begin with a dash.
        if (!options || a == "-" || !a.startsWith('-')) {
            files.append(a);
        } else if (a == "--") {
            options = false;
        } else if (a == "--context" || a.startsWith("--context=")) {
            QByteArray value;
            if (a == "--context") {
                if (++i == arguments.size())
                    return fail(QStringLiteral("missing value for --context"));
                value = arguments[i];
            } else {
                // "--context=" has 10 characters, so "--context=3" yields "3". With nothing after
                // the sign, the number conversion below fails.
                value = a.mid(10);
            }
            bool ok = false;
            request.context = value.toUInt(&ok);
            if (!ok)
                return fail(QStringLiteral("the context must be a number"));
        } else {
            return fail(QStringLiteral("unknown option: %1").arg(QString::fromLocal8Bit(a)));
        }
    }
    if (files.size() != 1)
        return fail(QStringLiteral("expected one help file"));
    request.path = files.first();
    return request;
}

} // namespace pg::help
