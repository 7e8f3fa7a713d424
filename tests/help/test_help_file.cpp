// The help file: what is accepted, what is refused and why, and the
// shipped file itself.
#include "helpviewer/HelpFile.h"
#include "tests/help/help_shapes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace pg::help;

namespace {

// Checks the help format from raw bytes to the page shown. Parse is given texts on both sides of
// each bound, TopicHtml and ErrorHtml are checked for escaping, and Load is run on real files of
// several kinds in a temporary folder. The last test loads the shipped help file and checks its
// links and facts. This small text is the well-formed base that the parse and load tests share and
// alter.
const QByteArray kGood = "PIERGLOW-HELP 1\n"
                         "# comment\n"
                         "@topic 1 目次\n"
                         "- [[2|遊び方]]\n"
                         "@topic 2 遊び方\n"
                         "ギャングを撃つと 10 点。\n"
                         "[[1|目次へ]]\n";

TEST(HelpFileParse, TopicsWithTheirLines)
{
    const Loaded r = Parse(kGood);
    ASSERT_EQ(r.error, Error::None) << r.detail.toStdString();
    ASSERT_EQ(r.document.topics.size(), 2);
    const Topic* two = r.document.Find(2);
    ASSERT_TRUE(two);
    EXPECT_EQ(two->title, QString::fromUtf8("遊び方"));
    // Bodies keep their lines as written, link markup included; turning it into HTML is left to
    // TopicHtml.
    EXPECT_EQ(two->body, (QStringList{QString::fromUtf8("ギャングを撃つと 10 点。"),
                                      QString::fromUtf8("[[1|目次へ]]")}));
    // An unknown number gives a null pointer, not an empty topic.
    EXPECT_FALSE(r.document.Find(3));
    // A byte-order mark and CRLF line ends are fine.
    QByteArray crlf = "\xEF\xBB\xBF" + kGood;
    crlf.replace("\n", "\r\n");
    EXPECT_EQ(Parse(crlf).error, Error::None);
}

TEST(HelpFileParse, RefusesWhatIsNotWellFormed)
{
    struct Case {
        const char* what;
        QByteArray bytes;
        // Counted from 1 over the whole file, header included. It is 0 where the fault belongs to
        // no single line, as with a file that has no topic.
        int line;
    };
    const Case cases[] = {
        {"empty", "", 1},
        {"no header", "@topic 1 A\nx\n", 1},
        {"other header", "PIERGLOW-HELP 2\n@topic 1 A\n", 1},
        {"no topic", "PIERGLOW-HELP 1\n# only a comment\n", 0},
        {"text before a topic", "PIERGLOW-HELP 1\nhello\n@topic 1 A\n", 2},
        {"topic without title", "PIERGLOW-HELP 1\n@topic 1\n", 2},
        {"topic 0", "PIERGLOW-HELP 1\n@topic 0 A\n", 2},
        {"topic not a number", "PIERGLOW-HELP 1\n@topic x A\n", 2},
        {"topic beyond 32 bits", "PIERGLOW-HELP 1\n@topic 4294967296 A\n", 2},
        {"topic twice", "PIERGLOW-HELP 1\n@topic 1 A\n@topic 1 B\n", 3},
        {"link to nowhere", "PIERGLOW-HELP 1\n@topic 1 A\nsee [[7|B]]\n", 3},
        {"link without label", "PIERGLOW-HELP 1\n@topic 1 A\nsee [[1|]]\n", 3},
        {"unclosed link", "PIERGLOW-HELP 1\n@topic 1 A\nsee [[1|B\n", 3},
        {"stray brackets", "PIERGLOW-HELP 1\n@topic 1 A\nx ]] y\n", 3},
        {"control character", QByteArray("PIERGLOW-HELP 1\n@topic 1 A\na\0b\n", 29), 3},
        {"escape character", "PIERGLOW-HELP 1\n@topic 1 A\n\x1b[31m\n", 3},
        {"not UTF-8", "PIERGLOW-HELP 1\n@topic 1 \x83\x51\x81\x5B\x83\x80\n", 0},
        {"line too long", "PIERGLOW-HELP 1\n@topic 1 A\nok\n" + QByteArray(kMaxLineChars + 1, 'w') + "\n", 4},
        {"title too long", "PIERGLOW-HELP 1\n@topic 1 " + QByteArray(kMaxLineChars, 'w') + "\n", 2},
        {"too many lines in a topic", "PIERGLOW-HELP 1\n@topic 1 A\n" + QByteArray("x\n").repeated(kMaxTopicLines + 1), int(kMaxTopicLines) + 3},
        {"too many blank lines in a topic", "PIERGLOW-HELP 1\n@topic 1 A\n" + QByteArray("\n").repeated(kMaxTopicLines + 1), int(kMaxTopicLines) + 3},
        {"too many characters in a topic",
         "PIERGLOW-HELP 1\n@topic 1 A\n" + (QByteArray(kMaxLineChars, 'w') + "\n").repeated(32) +
             QByteArray(kMaxTopicChars - 32 * kMaxLineChars, 'w') + "\n",
         35},
    };
    for (const Case& c : cases) {
        const Loaded r = Parse(c.bytes);
        EXPECT_EQ(r.error, Error::Malformed) << c.what;
        EXPECT_EQ(r.line, c.line) << c.what;
        EXPECT_FALSE(r.detail.isEmpty()) << c.what;
        // The reason must also reach the message made for the reader.
        EXPECT_TRUE(ErrorMessage(r).contains(r.detail)) << c.what;
    }
    // These bytes have no header either, so the result shows that the size is judged before the
    // content.
    EXPECT_EQ(Parse(QByteArray(kMaxFileBytes + 1, 'x')).error, Error::TooLarge);
}

TEST(HelpFileParse, TopicsUpToTheBoundsAreAccepted)
{
    // The bounds hold for each topic on its own, and each one is reached.
    const QByteArray topic = QByteArray("x\n").repeated(kMaxTopicLines - 1) + QByteArray(kMaxLineChars, 'w') + '\n';
    // Full lines plus the remainder, less one for the title, come to exactly kMaxTopicChars; line
    // ends are not counted. One more character would be refused.
    const QByteArray chars = (QByteArray(kMaxLineChars, 'w') + '\n').repeated(kMaxTopicChars / kMaxLineChars) +
                             QByteArray(kMaxTopicChars % kMaxLineChars - 1, 'w') + '\n'; // the title is one
    // Two topics with the full number of lines stand in one file, which would fail if lines were
    // counted across topics. The comments at the end belong to the third topic's stretch and would
    // push it over the bound if they counted.
    const Loaded r = Parse("PIERGLOW-HELP 1\n@topic 1 T\n" + topic + "@topic 2 T\n" + topic + "@topic 3 T\n" + chars +
                           QByteArray("# comments are not counted\n").repeated(kMaxTopicLines));
    ASSERT_EQ(r.error, Error::None) << ErrorMessage(r).toStdString();
    EXPECT_EQ(r.document.Find(2)->body.size(), kMaxTopicLines);
    // A whole file of topics, each linking to the next.
    const QByteArray many = pg::help::shapes::FillTopics(kMaxFileBytes);
    const Loaded m = Parse(many);
    ASSERT_EQ(m.error, Error::None) << ErrorMessage(m).toStdString();
    // Compared with the number of markers in the text, so a topic dropped without an error would
    // show.
    EXPECT_EQ(m.document.topics.size(), many.count("@topic"));
}

TEST(HelpFileRender, EscapesEverythingButItsOwnMarkup)
{
    // Built by hand and not through Parse, so the link below may point to a topic that does not
    // exist.
    Topic t;
    t.context = 1;
    t.title = QStringLiteral("<b>T</b>");
    // Covers the block rules too: neighbouring text lines share a paragraph with a break between
    // them, an empty line ends it, and neighbouring "- " lines form one list.
    t.body = QStringList{QStringLiteral("## Sub & more"),
                         QStringLiteral("<img src=\"/etc/passwd\"> <a href=\"http://x/\">x</a>"),
                         QStringLiteral("second line"),
                         QString(),
                         QStringLiteral("- one [[2|<i>two</i>]]"),
                         QStringLiteral("- three")};
    const QString html = TopicHtml(t);
    EXPECT_FALSE(html.contains(QStringLiteral("<img")));
    // The address may appear as text; what must not appear is its closing quote and bracket
    // unescaped, which would make it a real attribute.
    EXPECT_FALSE(html.contains(QStringLiteral("http://x/\">")));
    EXPECT_FALSE(html.contains(QStringLiteral("<b>")));
    EXPECT_FALSE(html.contains(QStringLiteral("<i>")));
    EXPECT_TRUE(html.contains(QStringLiteral("<h1>&lt;b&gt;T&lt;/b&gt;</h1>")));
    EXPECT_TRUE(html.contains(QStringLiteral("<h2>Sub &amp; more</h2>")));
    EXPECT_TRUE(html.contains(QStringLiteral("&lt;img src=&quot;/etc/passwd&quot;&gt;")));
    EXPECT_TRUE(html.contains(QStringLiteral("x&lt;/a&gt;<br>second line</p>")));
    // The label is escaped even though the link around it becomes a real tag.
    EXPECT_TRUE(html.contains(
        QStringLiteral("<ul><li>one <a href=\"topic:2\">&lt;i&gt;two&lt;/i&gt;</a></li><li>three</li></ul>")));
    // The error page escapes the path it names.
    EXPECT_TRUE(ErrorHtml(QStringLiteral("/a/<b>.hlp"), QStringLiteral("m")).contains(QStringLiteral("/a/&lt;b&gt;.hlp")));
}

class HelpFileLoad : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
    // Joined as bytes, the form in which Load takes its path.
    QByteArray Path(const char* name) const { return QFile::encodeName(dir_.path()) + '/' + name; }
    QByteArray Write(const char* name, const QByteArray& bytes)
    {
        QFile f(QFile::decodeName(Path(name)));
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
        // function that returns one.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        // The file is closed, and so fully written, before the caller can use the path.
        return Path(name);
    }
    QTemporaryDir dir_;
};

TEST_F(HelpFileLoad, TellsWhyAFileCannotBeShown)
{
    EXPECT_EQ(Load(Write("good.hlp", kGood)).error, Error::None);
    EXPECT_EQ(Load(Path("none.hlp")).error, Error::Missing);
    ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("dir.hlp")));
    EXPECT_EQ(Load(Path("dir.hlp")).error, Error::NotAFile);
    // A pipe would block a plain read forever.
    const QByteArray fifo = Path("fifo.hlp");
    ASSERT_EQ(mkfifo(fifo.constData(), 0600), 0);
    EXPECT_EQ(Load(fifo).error, Error::NotAFile);
    // Starts as a valid file and is too long by the length of kGood, so the size alone must refuse
    // it.
    EXPECT_EQ(Load(Write("big.hlp", kGood + QByteArray(kMaxFileBytes, '#'))).error, Error::TooLarge);
    EXPECT_EQ(Load(Write("bad.hlp", "MZ\x90\0")).error, Error::Malformed);
    if (geteuid() != 0) { // root reads any file
        const QByteArray locked = Write("locked.hlp", kGood);
        // Takes the read right from the owner as well. The folder stays writable, so the temporary
        // folder can still remove the file.
        ASSERT_EQ(chmod(locked.constData(), 0), 0);
        const Loaded r = Load(locked);
        EXPECT_EQ(r.error, Error::Unreadable);
        EXPECT_FALSE(r.detail.isEmpty());
    }
}

TEST(ShippedHelpFile, ExplainsTheGameFromItsContents)
{
    const Loaded r = Load(PG_SHIPPED_HELP);
    ASSERT_EQ(r.error, Error::None) << ErrorMessage(r).toStdString();
    const Topic* contents = r.document.Find(kContents);
    ASSERT_TRUE(contents);
    EXPECT_EQ(contents->title, QString::fromUtf8("目次"));

    // Every other topic is reachable straight from the contents.
    const QString contentsText = contents->body.join(u'\n');
    for (const Topic& t : r.document.topics) {
        if (t.context != kContents) {
            // The bar is part of the search, so topic 1 is not found in a link such as "[[12|".
            EXPECT_TRUE(contentsText.contains(QStringLiteral("[[%1|").arg(t.context))) << t.context;
        }
    }

    // The facts a player needs, somewhere in the file.
    QString all;
    // Titles and lines are joined with newlines, so each fact below has to stand within a single
    // line of the help file.
    for (const Topic& t : r.document.topics)
        all += t.title + u'\n' + t.body.join(u'\n') + u'\n';
    // Matched letter for letter, so rewording one of these in the help file means changing it here
    // too.
    const char* facts[] = {
        "扉", "「ゲーム」→「スタート」", "いらっしゃい。お客さん。",
        "おい！お前、よそモンだなぁ？そこは俺の席だぜ", "ここの決まりを教えてやるぜ！野郎共！やっちまえッ！",
        "10 点", "15 点", "30 点減ります", "30 秒", "140 ミリ秒", "10 秒増えます",
        "ハンドガン", "ボトル", "爆弾", "時計", "説明", "200 点以上", "150～199 点", "100～149 点",
        "50～99 点", "49 点以下", "「中断」", "「終了」",
    };
    // EXPECT lets the loop go on, so one run names every missing fact.
    for (const char* fact : facts)
        EXPECT_TRUE(all.contains(QString::fromUtf8(fact))) << fact;
}

} // namespace
