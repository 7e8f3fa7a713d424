/*
 * Reads a help file into topics and turns a topic into HTML. Load fetches the bytes under a size
 * limit and hands them to Parse, which stops at the first fault and returns it in a Loaded
 * together with the line number. TopicHtml and its helper Inline do no checking of their own: they
 * expect lines that Parse has accepted. The error functions turn a failed Loaded into text and a
 * page for the player.
 */
#include "helpviewer/HelpFile.h"

#include "platform/SafeRead.h"

#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>

#include <cstring>
#include <vector>

namespace pg::help {

namespace {

const QByteArray kHeader = "PIERGLOW-HELP 1";

// For malformed content. The result is a new Loaded, so topics read before the fault are dropped
// and a damaged file is never shown in part.
Loaded Fail(int line, const QString& detail)
{
    Loaded r;
    r.error = Error::Malformed;
    r.line = line;
    r.detail = detail;
    return r;
}

Loaded Fail(Error error, const QString& detail = {})
{
    Loaded r;
    r.error = error;
    r.detail = detail;
    return r;
}

// Accepts 1 to 4294967295 in ASCII digits and leaves context unchanged on failure. Ten digits
// reach at most 9999999999, which fits the 64-bit value, so the range test comes after the loop:
// "4294967296" is refused there. Zero is refused because the help window uses 0 for "no topic
// shown".
bool ParseContext(QStringView digits, quint32& context)
{
    if (digits.isEmpty() || digits.size() > 10)
        return false;
    quint64 value = 0;
    for (QChar c : digits) {
        if (c < u'0' || c > u'9')
            return false;
        value = value * 10 + (c.unicode() - u'0');
    }
    if (value == 0 || value > 0xFFFFFFFFu)
        return false;
    context = static_cast<quint32>(value);
    return true;
}

// [[N|label]]: N a context number, label any text without "[[", "]]" or "|".
const QRegularExpression& LinkPattern()
{
    // Neither part may hold even a single bracket, so "[[2|a]b]]" does not match. The number part
    // may be empty here, and ParseContext then refuses it.
    static const QRegularExpression re(QStringLiteral(R"(\[\[([^\[\]|]*)\|([^\[\]|]+)\]\])"));
    return re;
}

struct Link {
    qsizetype start, length;
    quint32 context;
    QString label;
};

// The links of one line, or false when a "[[" or "]]" is not a whole link.
bool Links(const QString& line, QList<Link>& links)
{
    auto plain = [](QStringView text) {
        return !text.contains(QStringLiteral("[[")) && !text.contains(QStringLiteral("]]"));
    };
    links.clear();
    qsizetype pos = 0;
    // The text between matches must be free of double brackets, and so must the rest after the
    // last one. In "see [[2|rules]] now" the link starts at 4 and is 11 long, so the next stretch
    // begins at 15.
    for (auto it = LinkPattern().globalMatch(line); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (!plain(QStringView(line).mid(pos, m.capturedStart() - pos)))
            return false;
        Link link{m.capturedStart(), m.capturedLength(), 0, m.captured(2).trimmed()};
        // The pattern lets a label of blanks through; trimming empties it, so "[[2| ]]" is refused
        // here.
        if (!ParseContext(m.capturedView(1).trimmed(), link.context) || link.label.isEmpty())
            return false;
        links.append(link);
        pos = m.capturedEnd();
    }
    return plain(QStringView(line).mid(pos));
}

// The result of Links is ignored because Parse has already refused lines with broken links. Text
// and labels are escaped piece by piece: escaping the whole line first would shift the link
// positions.
QString Inline(const QString& text)
{
    QList<Link> links;
    Links(text, links);
    QString html;
    qsizetype pos = 0;
    for (const Link& l : links) {
        html += text.mid(pos, l.start - pos).toHtmlEscaped();
        // The number is filled in first and the label last, so a "%1" inside a label stays plain
        // text.
        html += QStringLiteral("<a href=\"topic:%1\">%2</a>").arg(l.context).arg(l.label.toHtmlEscaped());
        pos = l.start + l.length;
    }
    html += text.mid(pos).toHtmlEscaped();
    return html;
}

} // namespace

// The pointer refers into topics and holds only while that list is unchanged. Parse refuses
// repeated numbers, so there is at most one match in a parsed document.
const Topic* Document::Find(quint32 context) const
{
    for (const Topic& t : topics)
        if (t.context == context)
            return &t;
    return nullptr;
}

Loaded Parse(const QByteArray& bytes)
{
    if (bytes.size() > kMaxFileBytes)
        return Fail(Error::TooLarge);

    // Stateless makes a sequence cut off at the end of the data count as an error instead of being
    // kept for a next block. hasError is meaningful only after decode.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        return Fail(0, QStringLiteral(u"UTF-8 として読めない文字があります"));
    // A byte order mark left in the text would make the header comparison fail.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);

    QStringList lines = text.split(u'\n');
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast(); // the end of the last line, not a line of its own
    Loaded r;
    QList<std::pair<int, quint32>> linkTargets; // line number, context
    QSet<quint32> contexts;
    qsizetype topicLines = 0, topicChars = 0; // of the last topic
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const int number = static_cast<int>(i + 1);
        QString line = lines[i];
        // Takes off one carriage return, so files with Windows line ends pass. A second one is
        // caught below as a control character, in comments and the header too.
        if (line.endsWith(u'\r'))
            line.chop(1);
        for (QChar c : line)
            if ((c.unicode() < 0x20 && c != u'\t') || c.unicode() == 0x7F)
                return Fail(number, QStringLiteral(u"制御文字があります"));
        if (i == 0) {
            if (line.toUtf8() != kHeader)
                return Fail(1, QStringLiteral(u"PIERGLOW のヘルプ ファイルではありません"));
            continue;
        }
        if (line.size() > kMaxLineChars)
            return Fail(number, QStringLiteral(u"行が長すぎます（%1 文字まで）").arg(kMaxLineChars));
        // "##" is let through because it starts a heading. Comments are dropped before the topic
        // limits are counted and may stand ahead of the first topic.
        if (line.startsWith(u'#') && !line.startsWith(QStringLiteral("##")))
            continue;
        // Any line beginning with "@topic" has to be a complete topic line, so "@topics" or a
        // missing title is an error and not body text. Blanks around the title are left out.
        if (line.startsWith(QStringLiteral("@topic"))) {
            static const QRegularExpression topicLine(QStringLiteral(R"(^@topic[ \t]+(\S+)[ \t]+(.*\S)[ \t]*$)"));
            const QRegularExpressionMatch m = topicLine.match(line);
            Topic topic;
            if (!m.hasMatch() || !ParseContext(m.capturedView(1), topic.context))
                return Fail(number, QStringLiteral(u"トピックの行は「@topic 番号 題名」の形で書きます"));
            if (contexts.contains(topic.context))
                return Fail(number, QStringLiteral(u"トピック %1 が二度あります").arg(topic.context));
            contexts.insert(topic.context);
            topic.title = m.captured(2);
            r.document.topics.append(topic);
            topicLines = 0;
            topicChars = topic.title.size();
            continue;
        }
        if (r.document.topics.isEmpty()) {
            if (line.trimmed().isEmpty())
                continue;
            return Fail(number, QStringLiteral(u"最初のトピックより前に本文があります"));
        }
        QList<Link> links;
        if (!Links(line, links))
            return Fail(number, QStringLiteral(u"リンクは「[[番号|文字]]」の形で書きます"));
        // A link may point to a topic further down, so targets are only collected here and
        // compared once all lines are read. The line number is kept so that the error names the
        // line with the link.
        for (const Link& l : links)
            linkTargets.append({number, l.context});
        // Blank lines count too. With a limit of 1000, the 1000th line is accepted and the 1001st
        // refused.
        if (++topicLines > kMaxTopicLines)
            return Fail(number, QStringLiteral(u"一つのトピックの行が多すぎます（%1 行まで）").arg(kMaxTopicLines));
        topicChars += line.size();
        if (topicChars > kMaxTopicChars)
            return Fail(number, QStringLiteral(u"一つのトピックの文字が多すぎます（%1 文字まで）").arg(kMaxTopicChars));
        // Stored untrimmed and with blank lines, which TopicHtml needs as the ends of paragraphs
        // and lists.
        r.document.topics.last().body.append(line);
    }
    if (r.document.topics.isEmpty())
        return Fail(0, QStringLiteral(u"トピックがありません"));
    for (const auto& [number, context] : linkTargets)
        if (!contexts.contains(context))
            return Fail(number, QStringLiteral(u"リンク先のトピック %1 がありません").arg(context));
    return r;
}

Loaded Load(const QByteArray& path)
{
    std::vector<unsigned char> bytes;
    int error = 0;
    switch (ReadRegularFile(path.constData(), std::size_t(kMaxFileBytes), bytes, &error)) {
    case ReadResult::Ok:
        break;
    case ReadResult::Missing:
        return Fail(Error::Missing);
    case ReadResult::NotRegular:
        return Fail(Error::NotAFile);
    case ReadResult::TooLarge:
        return Fail(Error::TooLarge);
    case ReadResult::Unreadable:
        // strerror gives text in the system's local encoding. The error number is used for this
        // result only.
        return Fail(Error::Unreadable, QString::fromLocal8Bit(std::strerror(error)));
    }
    return Parse(QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())));
}

// Walks the lines with at most one block open. The lines "a", "b", "- x", "- y" and a blank give
// <p>a<br>b</p><ul><li>x</li><li>y</li></ul>.
QString TopicHtml(const Topic& topic)
{
    QString html = QStringLiteral("<h1>%1</h1>").arg(topic.title.toHtmlEscaped());
    enum { None, Paragraph, List } open = None;
    auto close = [&] {
        if (open == Paragraph)
            html += QStringLiteral("</p>");
        else if (open == List)
            html += QStringLiteral("</ul>");
        open = None;
    };
    for (const QString& raw : topic.body) {
        // Indented markers still count, but a marker with nothing after it loses its blank here
        // and becomes paragraph text.
        const QString line = raw.trimmed();
        if (line.isEmpty()) {
            close();
        } else if (line.startsWith(QStringLiteral("## "))) {
            close();
            html += QStringLiteral("<h2>%1</h2>").arg(Inline(line.mid(3).trimmed()));
        } else if (line.startsWith(QStringLiteral("- "))) {
            if (open != List) {
                close();
                html += QStringLiteral("<ul>");
                open = List;
            }
            html += QStringLiteral("<li>%1</li>").arg(Inline(line.mid(2).trimmed()));
        } else {
            if (open == Paragraph) {
                html += QStringLiteral("<br>");
            } else {
                close();
                html += QStringLiteral("<p>");
                open = Paragraph;
            }
            html += Inline(line);
        }
    }
    // The last line may leave a paragraph or list open.
    close();
    return html;
}

QString ErrorMessage(const Loaded& loaded)
{
    switch (loaded.error) {
    case Error::None:
        return {};
    case Error::Missing:
        return QStringLiteral(u"ヘルプ ファイルが見つかりません。");
    case Error::NotAFile:
        return QStringLiteral(u"ヘルプ ファイルの名前のものはありますが、ファイルではありません。");
    case Error::TooLarge:
        return QStringLiteral(u"ヘルプ ファイルが大きすぎます（%1 KB まで）。").arg(kMaxFileBytes / 1024);
    case Error::Unreadable:
        return QStringLiteral(u"ヘルプ ファイルを読み込めません（%1）。").arg(loaded.detail);
    case Error::Malformed:
        if (loaded.line > 0)
            return QStringLiteral(u"ヘルプ ファイルの形式が正しくありません（%1 行目: %2）。")
                .arg(loaded.line)
                .arg(loaded.detail);
        return QStringLiteral(u"ヘルプ ファイルの形式が正しくありません（%1）。").arg(loaded.detail);
    }
    return {};
}

QString MissingTopicMessage(quint32 context)
{
    return QStringLiteral(u"このヘルプ ファイルには、トピック %1 がありません。").arg(context);
}

QString ErrorHtml(const QString& path, const QString& message)
{
    // Both values go into one arg call, so a "%2" in the message is not taken for the place of the
    // path.
    return QStringLiteral(u"<h1>ヘルプを表示できません</h1><p>%1</p><p>ファイル: %2</p>")
        .arg(message.toHtmlEscaped(), path.toHtmlEscaped());
}

} // namespace pg::help
