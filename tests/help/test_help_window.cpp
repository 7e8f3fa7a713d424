// The viewer's window, in process: what it shows for the shipped file,
// for files it cannot use, and how its links and buttons move around.
#include "helpviewer/HelpWindow.h"
#include "platform/Fonts.h"
#include "tests/help/help_shapes.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QFontInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>

using namespace pg::help;

namespace {

// Drives HelpWindow inside the test process and judges it by its title, its current topic and its
// shown text. Button and ClickLink find the real child widgets, so the navigation test goes
// through mouse events as well as direct calls. The tests that need special files write them into
// dir_ and load them by encoded path; rows of one data table share a file name, so each row has to
// replace what the last one left. Resource loading and argument parsing are checked without a
// window.
QPushButton* Button(QWidget& w, const QString& text)
{
    for (QPushButton* b : w.findChildren<QPushButton*>())
        if (b->text() == text)
            return b;
    return nullptr;
}

// Clicks the link whose text is `label`, as a player would.
bool ClickLink(HelpWindow& w, const QString& label)
{
    auto* browser = w.findChild<QTextBrowser*>();
    QTextCursor found = browser->document()->find(label);
    // The label may also occur as plain text, so hits are passed over until one lies in a link.
    // charFormat() describes the character just before the cursor, here the last one of the match.
    // Searching on from found continues behind that match, and a null cursor ends the loop.
    while (!found.isNull() && !found.charFormat().isAnchor())
        found = browser->document()->find(label, found);
    if (found.isNull())
        return false;
    QTextCursor middle(browser->document());
    // Aims inside the link, away from its edges: a match from 10 to 14 is clicked at 12.
    middle.setPosition((found.selectionStart() + found.selectionEnd()) / 2);
    browser->setTextCursor(middle);
    browser->ensureCursorVisible();
    // cursorRect is in viewport coordinates, so it has to be read after the scrolling above; an
    // earlier value would send the click to the wrong place.
    const QRect r = browser->cursorRect(middle);
    QTest::mouseClick(browser->viewport(), Qt::LeftButton, {}, QPoint(r.center().x(), r.center().y()));
    return true;
}

} // namespace

class HelpWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Done before the first window is made, since the font check in the next test looks at the
        // family that really gets used.
        pg::InstallFontSubstitutions();
        QVERIFY(dir_.isValid());
    }

    void shippedFileOpensAtTheContents()
    {
        HelpWindow w(PG_SHIPPED_HELP, kContents);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.windowTitle(), QStringLiteral(u"PIERGLOW ヘルプ"));
        QCOMPARE(w.CurrentTopic(), kContents);
        QVERIFY(w.ShownText().startsWith(QStringLiteral(u"目次")));
        QVERIFY(w.ShownText().contains(QStringLiteral(u"アイテムの手に入れ方")));
        // Both buttons start disabled: the contents page is already shown, and there is no earlier
        // topic to go back to.
        QVERIFY(!Button(w, QStringLiteral(u"目次(&C)"))->isEnabled());
        QVERIFY(!Button(w, QStringLiteral(u"戻る(&B)"))->isEnabled());

        // Japanese text in a Japanese font, not a per-glyph fallback.
        const QFont font = w.findChild<QTextBrowser*>()->document()->defaultFont();
        // QFont holds only the family asked for; QFontInfo tells which one the system matched.
        QVERIFY2(QFontInfo(font).family().startsWith(QStringLiteral("IPA")),
                 qPrintable(QFontInfo(font).family()));
    }

    void linksAndButtonsMoveBetweenTopics()
    {
        HelpWindow w(PG_SHIPPED_HELP, kContents);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));

        QVERIFY(ClickLink(w, QStringLiteral(u"アイテムの手に入れ方")));
        QCOMPARE(w.CurrentTopic(), 6u);
        QVERIFY(w.ShownText().contains(QStringLiteral(u"200 点以上")));
        QVERIFY(ClickLink(w, QStringLiteral(u"アイテム")));
        QCOMPARE(w.CurrentTopic(), 5u);

        // The path so far is contents, 6, 5. Going back must not itself count as a visit, or the
        // second click would return to 5 and not reach the contents.
        QTest::mouseClick(Button(w, QStringLiteral(u"戻る(&B)")), Qt::LeftButton);
        QCOMPARE(w.CurrentTopic(), 6u);
        QTest::mouseClick(Button(w, QStringLiteral(u"戻る(&B)")), Qt::LeftButton);
        QCOMPARE(w.CurrentTopic(), kContents);
        QVERIFY(!Button(w, QStringLiteral(u"戻る(&B)"))->isEnabled());

        // Leaves the contents first, because the button is disabled there and a click would do
        // nothing.
        w.ShowTopic(3);
        QTest::mouseClick(Button(w, QStringLiteral(u"目次(&C)")), Qt::LeftButton);
        QCOMPARE(w.CurrentTopic(), kContents);

        // Only links between topics are followed.
        auto* browser = w.findChild<QTextBrowser*>();
        // The first three must leave the page as it was: a web address, a local file and a topic
        // that is no number. "topic:99" is well formed, so it is followed and ends at the page
        // saying that the topic does not exist.
        for (const char* url : {"http://example.invalid/", "file:///etc/passwd", "topic:x", "topic:99"}) {
            w.ShowTopic(kContents);
            // Emitting the signal takes the place of a click, so no help file has to contain such
            // links.
            emit browser->anchorClicked(QUrl(QString::fromLatin1(url)));
            if (QByteArray(url) == "topic:99")
                QVERIFY(w.ShownText().contains(QStringLiteral(u"トピック 99 がありません")));
            else
                QCOMPARE(w.CurrentTopic(), kContents);
        }
    }

    void saysWhyItCannotShowAFile_data()
    {
        QTest::addColumn<QByteArray>("bytes"); // empty: no file at all
        QTest::addColumn<quint32>("context");
        QTest::addColumn<QString>("says");
        QTest::newRow("missing") << QByteArray() << 1u << QStringLiteral(u"ヘルプ ファイルが見つかりません。");
        // Lines count from 1 with the header included: header 1, @topic 2, link 3. The link names
        // topic 5, which the file does not define.
        QTest::newRow("malformed") << QByteArray("PIERGLOW-HELP 1\n@topic 1 A\n[[5|x]]\n") << 1u
                                   << QStringLiteral(u"形式が正しくありません（3 行目: リンク先のトピック 5 がありません）");
        // The literal is split because a hex escape takes every hex digit that follows, and the
        // "E" of "ELF" is one.
        QTest::newRow("not a help file") << QByteArray("\x7f" "ELF\x02\x01") << 1u
                                         << QStringLiteral(u"形式が正しくありません");
        // The file itself is valid; only the topic asked for is absent, as it defines 2 and the
        // row asks for 1.
        QTest::newRow("no such topic") << QByteArray("PIERGLOW-HELP 1\n@topic 2 A\n") << 1u
                                       << QStringLiteral(u"トピック 1 がありません");
    }

    void saysWhyItCannotShowAFile()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(quint32, context);
        QFETCH(QString, says);
        // The <b> is there on purpose: if the page took the name as markup, the tag would vanish
        // from the text and the check for the full path below would fail.
        const QString path = dir_.filePath(QStringLiteral(u"ゲーム <b> 用.hlp"));
        // An earlier row may have left its file here, and the "missing" row writes none of its
        // own.
        QFile::remove(path);
        if (!bytes.isEmpty()) {
            // The QFile lives only in this block, so its data is flushed and the file closed
            // before the window loads it.
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        }
        HelpWindow w(QFile::encodeName(path), context);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.windowTitle(), QStringLiteral(u"PIERGLOW ヘルプ"));
        // Topic 0 stands for a page that explains a failure, not for a topic of the file.
        QCOMPARE(w.CurrentTopic(), 0u);
        QVERIFY2(w.ShownText().contains(says), qPrintable(w.ShownText()));
        QVERIFY2(w.ShownText().contains(path), qPrintable(w.ShownText()));
        QVERIFY(!Button(w, QStringLiteral(u"戻る(&B)"))->isEnabled());
    }

    // The costliest files of each shape, the largest the viewer accepts: the
    // whole page gets laid out, and it is the topic or the page saying why not.
    void layoutOfTheCostliestFilesEnds_data()
    {
        namespace sh = pg::help::shapes;
        using sh::Text;
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("says"); // empty: the topic is shown
        const qsizetype full = kMaxFileBytes;
        const QString tooMany = QStringLiteral(u"%1 行目: 一つのトピックの行が多すぎます").arg(kMaxTopicLines + 3);
        const QString tooLong = QStringLiteral(u"3 行目: 行が長すぎます");
        QTest::newRow("list items, whole file") << sh::FillBody(full, "- ", "x") << tooMany;
        QTest::newRow("line breaks, whole file") << sh::FillBody(full, "", "x") << tooMany;
        // The additional "\n" does not change the line number expected, compared with the two rows
        // above.
        QTest::newRow("paragraphs, whole file") << sh::FillBody(full, "", "x", "\n") << tooMany;
        QTest::newRow("one line, no break, whole file") << sh::OneLine(full, Text::NoBreak) << tooLong;
        QTest::newRow("one line of blocks, whole file") << sh::OneLine(full, Text::Blocks) << tooLong;
        // Shown although the file is as large as allowed: the limit on lines holds for one topic,
        // not for the file.
        QTest::newRow("topics, whole file") << sh::FillTopics(full) << QString();
        QTest::newRow("list items at the bounds") << sh::AtBounds("- ", Text::Scripts, kMaxTopicLines) << QString();
        QTest::newRow("line breaks at the bounds") << sh::AtBounds("", Text::Scripts, kMaxTopicLines) << QString();
        QTest::newRow("paragraphs at the bounds") << sh::AtBounds("", Text::Word, kMaxTopicLines / 2, true) << QString();
        QTest::newRow("long lines, no break, at the bounds") << sh::AtBounds("", Text::NoBreak, 33) << QString();
        QTest::newRow("long lines of marks at the bounds") << sh::AtBounds("", Text::Combining, 33) << QString();
        QTest::newRow("long lines of blocks at the bounds") << sh::AtBounds("", Text::Blocks, 33) << QString();
    }

    void layoutOfTheCostliestFilesEnds()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, says);
        // Checks the row itself. A larger file could be refused for its size, and the layout would
        // go untested.
        QVERIFY(bytes.size() <= kMaxFileBytes);
        const QString path = dir_.filePath(QStringLiteral("shape.hlp"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // A short write would leave a smaller file, and the row would pass without its costly
        // shape.
        QCOMPARE(f.write(bytes), bytes.size());
        f.close();

        HelpWindow w(QFile::encodeName(path), kContents);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTextDocument* page = w.findChild<QTextBrowser*>()->document();
        QVERIFY(page->documentLayout()->documentSize().height() > 0); // the whole page laid out
        if (says.isEmpty()) {
            // Matters beside the height check above, which a page with an error message would pass
            // too.
            QCOMPARE(w.CurrentTopic(), kContents);
            QVERIFY(page->blockCount() >= 2); // the title and the body
        } else {
            QCOMPARE(w.CurrentTopic(), 0u);
            // Only the start of the text goes into the failure message, since a page here can be
            // huge.
            QVERIFY2(w.ShownText().contains(says), qPrintable(w.ShownText().left(300)));
        }
    }

    void loadsNoResources()
    {
        const QString picture = dir_.filePath(QStringLiteral("p.png"));
        // The picture really exists and can be read, so a null result below means that the browser
        // declined to load it, not that the file was absent. What its pixels hold does not matter.
        QImage(4, 4, QImage::Format_RGB32).save(picture);
        TopicBrowser browser;
        QVERIFY(browser.loadResource(QTextDocument::ImageResource, QUrl::fromLocalFile(picture)).isNull());
        QVERIFY(browser.loadResource(QTextDocument::StyleSheetResource, QUrl(QStringLiteral("http://x/s.css"))).isNull());
    }

    void arguments_data()
    {
        // Arguments are kept as bytes because a file name need not be valid UTF-8; a trip through
        // QString could change the bytes "\xff\xfe" in the row further down.
        QTest::addColumn<QList<QByteArray>>("args");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<quint32>("context");
        QTest::newRow("as the game calls it") << QList<QByteArray>{"--context", "1", "--", "/a b/x.hlp"} << true << QByteArray("/a b/x.hlp") << 1u;
        // Behind "--" a leading dash no longer marks an option. Without the separator this name
        // would look like one.
        QTest::newRow("file like an option") << QList<QByteArray>{"--context", "3", "--", "-x.hlp"} << true << QByteArray("-x.hlp") << 3u;
        QTest::newRow("not UTF-8") << QList<QByteArray>{"--context", "1", "--", "/\xff\xfe/x.hlp"} << true
                                   << QByteArray("/\xff\xfe/x.hlp") << 1u;
        QTest::newRow("context with =") << QList<QByteArray>{"--context=7", "x.hlp"} << true << QByteArray("x.hlp") << 7u;
        // Topic 1 is the default when no context is given.
        QTest::newRow("context left out") << QList<QByteArray>{"/x.hlp"} << true << QByteArray("/x.hlp") << 1u;
        // In the rows that fail, path and context are mere fillers: the test reads those columns
        // only when ok is true.
        QTest::newRow("no file") << QList<QByteArray>{"--context", "1"} << false << QByteArray("") << 0u;
        QTest::newRow("two files") << QList<QByteArray>{"a.hlp", "b.hlp"} << false << QByteArray("") << 0u;
        QTest::newRow("bad context") << QList<QByteArray>{"--context", "one", "a.hlp"} << false << QByteArray("") << 0u;
        QTest::newRow("context without value") << QList<QByteArray>{"x.hlp", "--context"} << false << QByteArray() << 0u;
        QTest::newRow("unknown option") << QList<QByteArray>{"--load", "a.hlp"} << false << QByteArray("") << 0u;
    }

    void arguments()
    {
        QFETCH(QList<QByteArray>, args);
        QFETCH(bool, ok);
        // The program name takes the first place, as in argv. The parser must skip it, or the rows
        // with one file would count two.
        args.prepend("pierglow-help");
        QString error;
        const auto request = ParseArguments(args, &error);
        // QCOMPARE returns from the test on a mismatch, so request is dereferenced below only when
        // it holds a value.
        QCOMPARE(request.has_value(), ok);
        if (ok) {
            // QTEST compares with the column of that name in the current row, which is why neither
            // path nor context is fetched above.
            QTEST(request->path, "path");
            QTEST(request->context, "context");
        } else {
            QVERIFY(!error.isEmpty());
        }
    }

private:
    QTemporaryDir dir_;
};

// Widgets need a QApplication, which this macro creates before the tests run.
QTEST_MAIN(HelpWindowTest)
#include "test_help_window.moc"
