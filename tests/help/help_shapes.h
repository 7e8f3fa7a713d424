#pragma once
// Help files of the shapes that cost a text layout the most, made at run
// time: one topic whose body is many short lines of one kind, or a few
// long ones. The benchmark and the tests share them.

#include "helpviewer/HelpFile.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <algorithm>
#include <iterator>
#include <utility>

namespace pg::help::shapes {

inline const QByteArray kHead = "PIERGLOW-HELP 1\n@topic 1 T\n";

// Text of `chars` characters of one kind, as UTF-8.
// Scripts: a new script item at every character. Blocks: characters spread
// over many blocks (two-unit ones too), each in a font of its own or none,
// so the layout keeps looking for fallback fonts.
enum class Text { Word, NoBreak, Combining, Scripts, Blocks };

inline QByteArray MakeText(Text kind, qsizetype chars)
{
    QString s;
    s.reserve(chars);
    // Latin, Arabic, Hebrew, Devanagari, Thai, kana, Han, Hangul, Cyrillic, Greek.
    static const QString kScripts = QString::fromUtf8("aبאकกあ漢한жλ");
    static const std::pair<char32_t, char32_t> kBlocks[] = {
        {0x0530, 0x058F}, {0x0700, 0x074F}, {0x0980, 0x09FF}, {0x0F00, 0x0FFF},  {0x1000, 0x109F},
        {0x1200, 0x137F}, {0x1780, 0x17FF}, {0x1800, 0x18AF}, {0x3400, 0x4DBF},  {0xAC00, 0xD7A3},
        {0xE000, 0xF8FF}, {0x2600, 0x27BF}, {0x1F300, 0x1F6FF}, {0x20000, 0x2A6DF}, {0x13000, 0x1342F},
    };
    if (kind == Text::Blocks) {
        for (qsizetype i = 0; s.size() < chars; ++i) {
            const auto [first, last] = kBlocks[i % std::size(kBlocks)];
            const char32_t c = first + char32_t((i * 7919) % (last - first + 1));
            if (QChar::requiresSurrogates(c) && s.size() + 2 > chars)
                break;
            s += QString::fromUcs4(&c, 1);
        }
        while (s.size() < chars)
            s += u'x';
        return s.toUtf8();
    }
    for (qsizetype i = 0; i < chars; ++i) {
        switch (kind) {
        case Text::Word: s += (i % 6 == 5) ? u' ' : u'w'; break;
        case Text::NoBreak: s += u'W'; break;
        case Text::Combining: s += i == 0 ? QChar(u'a') : QChar(0x0301); break;
        case Text::Scripts: s += kScripts[i % kScripts.size()]; break;
        case Text::Blocks: break;
        }
    }
    return s.toUtf8();
}

// One topic: `lines` lines of `prefix` + text, each followed by `after`
// (an empty line between paragraphs, say).
inline QByteArray Body(const QByteArray& prefix, const QByteArray& text, qsizetype lines,
                       const QByteArray& after = {})
{
    QByteArray line = prefix + text + '\n' + after;
    QByteArray out = kHead;
    out.reserve(kHead.size() + line.size() * lines);
    for (qsizetype i = 0; i < lines; ++i)
        out += line;
    return out;
}

// As many of those lines as fit in `bytes`.
inline QByteArray FillBody(qsizetype bytes, const QByteArray& prefix, const QByteArray& text,
                           const QByteArray& after = {})
{
    const qsizetype per = prefix.size() + text.size() + 1 + after.size();
    return Body(prefix, text, (bytes - kHead.size()) / per, after);
}

// One line of text filling `bytes`.
inline QByteArray OneLine(qsizetype bytes, Text kind)
{
    QByteArray out = kHead + MakeText(kind, bytes); // cut back to whole characters
    while (out.size() > bytes - 1)
        out.chop(1);
    while (!out.isEmpty() && (quint8(out.back()) & 0xC0) == 0x80)
        out.chop(1);
    if (!out.isEmpty() && quint8(out.back()) >= 0xC0)
        out.chop(1);
    return out + '\n';
}

// The largest topic the bounds let through: `lines` body lines (each
// followed by a blank one when `blankAfter`), as long as the line and the
// topic bounds allow, of `prefix` + text of one kind.
inline QByteArray AtBounds(const QByteArray& prefix, Text kind, qsizetype lines, bool blankAfter = false)
{
    const qsizetype bodyLines = blankAfter ? lines * 2 : lines;
    if (bodyLines > kMaxTopicLines)
        return {};
    const qsizetype title = 1; // "T"
    const qsizetype chars = std::min(kMaxLineChars, (kMaxTopicChars - title) / lines) - prefix.size();
    return Body(prefix, MakeText(kind, chars), lines, blankAfter ? QByteArray("\n") : QByteArray());
}

// Many topics, each linking to the next and the last one to the contents:
// `count` of them, or as many as fit in `bytes`.
inline QByteArray Topics(qsizetype count)
{
    QByteArray out = "PIERGLOW-HELP 1\n";
    for (qsizetype n = 1; n <= count; ++n)
        out += "@topic " + QByteArray::number(n) + " t\n[[" + QByteArray::number(n < count ? n + 1 : 1) + "|n]]\n";
    return out;
}

inline QByteArray FillTopics(qsizetype bytes)
{
    qsizetype lo = 1, hi = bytes / 16;
    while (lo < hi) { // the largest count that fits
        const qsizetype mid = (lo + hi + 1) / 2;
        if (Topics(mid).size() <= bytes)
            lo = mid;
        else
            hi = mid - 1;
    }
    return Topics(lo);
}

} // namespace pg::help::shapes
