#pragma once
// The help file: UTF-8 text, a header line, then topics with a context
// number each. It is read as untrusted data: bounded in size, checked
// line by line, and turned into markup of our own with every text escaped,
// so nothing in it can run, load or fetch anything.
//
//   PIERGLOW-HELP 1
//   # a comment
//   @topic 1 Title          a topic and its context number (1 is the contents)
//   ## Heading              a heading inside the topic
//   - item                  a list item
//   text [[2|label]] text   a paragraph line; [[N|label]] links to topic N
//   (blank line)            ends a paragraph or a list
//
// A line holds at most kMaxLineChars characters; a topic at most
// kMaxTopicLines lines and kMaxTopicChars characters, its title included.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace pg::help {

inline constexpr qint64 kMaxFileBytes = 1024 * 1024;
// One topic is laid out as a whole, at a cost that grows faster than its
// text (list items most of all): these keep any topic to a fraction of a
// second. The shipped file's longest line has 86 characters, its largest
// topic 14 lines and about 400 characters.
inline constexpr qsizetype kMaxLineChars = 1000;
inline constexpr qsizetype kMaxTopicLines = 1000;
inline constexpr qsizetype kMaxTopicChars = 32 * 1024;
inline constexpr quint32 kContents = 1;

struct Topic {
    quint32 context = 0;
    QString title;
    QStringList body; // the topic's lines as written, comments removed
};

struct Document {
    QList<Topic> topics;
    const Topic* Find(quint32 context) const;
};

enum class Error { None, Missing, NotAFile, Unreadable, TooLarge, Malformed };

struct Loaded {
    Document document;
    Error error = Error::None;
    int line = 0;   // for Malformed: the line at fault (1-based), 0 for the whole file
    QString detail; // what is wrong, for the player
};

Loaded Parse(const QByteArray& bytes);
// `path` as the system names it: bytes, whatever their encoding.
Loaded Load(const QByteArray& path);

// The topic as rich text; links are "topic:N".
QString TopicHtml(const Topic& topic);

// The page shown instead of a topic: the problem and the file it concerns.
QString ErrorHtml(const QString& path, const QString& message);
QString ErrorMessage(const Loaded& loaded);
QString MissingTopicMessage(quint32 context);

} // namespace pg::help
