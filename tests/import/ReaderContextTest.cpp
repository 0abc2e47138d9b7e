#include "ConverterHarness.h"

#include "import/ConversionRefused.h"
#include "import/ImportFormat.h"
#include "import/ReaderContext.h"
#include "platform/Labels.h"

#include <gtest/gtest.h>

TEST(ReaderContext, SplitRules)
{
    // An empty text gives no piece; empty pieces elsewhere count. A line end
    // ends its line: the text's last one adds none.
    const struct {
        const char *text;
        QStringList lines;
    } lineCases[] = {
        {"", {}},
        {"\r", {""}},
        {"\r\r", {"", ""}},
        {"a", {"a"}},
        {"a\r", {"a"}},
        {"a\r\r", {"a", ""}},
        {" a\r\rb \r", {" a", "", "b "}},
        {"\ra", {"", "a"}},
    };
    for (const auto &c : lineCases)
        EXPECT_EQ(ReaderContext::lines(QString::fromUtf8(c.text)), c.lines) << QByteArray(c.text).toHex().constData();
    EXPECT_EQ(ReaderContext::blocks(QString()), QStringList());
    EXPECT_EQ(ReaderContext::blocks(QStringLiteral("1\r2\r\r3\r\r\r4\r\r")), (QStringList{"1\r2", "3", "\r4", ""}));
    // A head of three lines here: blocks cut short of one join the next where
    // neither holds one and the two do.
    const auto headed = [](const QString &block) { return block.count(u'\r') >= 2; };
    EXPECT_EQ(ReaderContext::blocks(QStringLiteral("1\r\ra\rb\r\r2\ra\r\rb\r\r3\r\r4\ra\rb\r\r5\r\rx"), headed),
              (QStringList{"1\ra\rb", "2\ra\rb", "3", "4\ra\rb", "5", "x"}));
    EXPECT_EQ(ReaderContext::split(QStringLiteral("a//b////"), QStringLiteral("//")), (QStringList{"a", "b", "", ""}));
    EXPECT_EQ(ReaderContext::split(QStringLiteral("x\rIN: 1\rin: 2\rIn:3"), QStringLiteral("\rin: "), Qt::CaseInsensitive),
              (QStringList{"x", "1", "2\rIn:3"}));
    EXPECT_EQ(ReaderContext::split(QString(), QStringLiteral("\rin: "), Qt::CaseInsensitive), QStringList());
    EXPECT_EQ(ReaderContext::words(QStringLiteral("  a  b\tc ")), (QStringList{"a", "b", "c"}));
    EXPECT_EQ(ReaderContext::words(QStringLiteral("   ")), QStringList());
    EXPECT_TRUE(ReaderContext::startsWithDigit(QStringLiteral("0 x")));
    EXPECT_TRUE(ReaderContext::startsWithDigit(QStringLiteral("9")));
    for (const char *text : {"", " 1", "x1", "\xd9\xa1"}) // an Arabic-Indic one is no digit here
        EXPECT_FALSE(ReaderContext::startsWithDigit(QString::fromUtf8(text))) << text;
    // A closing mark stands on a line of its own, the last, blanks after it or not.
    const std::pair<const char *, qsizetype> marks[] = {
        {"a\r@", 1}, {"a\r@ \t ", 4}, {"\r@", 1}, {"@", 0}, {"a\r@x", 0}, {"a\r @", 0}, {"a\r@\rb", 0}, {"", 0},
    };
    for (const auto &[text, size] : marks)
        EXPECT_EQ(ReaderContext::closingMark(QString::fromLatin1(text), u'@'), size) << QByteArray(text).toHex().constData();
}

namespace {

// A unit begins at a line "#" followed by a line "+".
bool beginsAtHash(QStringView line, QStringView next)
{
    return line == u"#" && next == u"+";
}

QStringList strings(const QList<QStringView> &views)
{
    QStringList list;
    for (const QStringView view : views)
        list << view.toString();
    return list;
}

} // namespace

TEST(ReaderContext, RunsBetweenBlankLinesCutWhereAUnitBegins)
{
    const struct {
        const char *text;
        QStringList runs;
    } cases[] = {
        {"", {}},
        {"\r \r\t", {}},
        {"a\r\t\rb\r \r\t\r", {"a\r\t\rb"}}, // a tab is text inside a run; white space alone is no run
        {"a", {"a"}},
        {"a\r", {"a"}},
        {"a\rb\r\r\r \rc\r", {"a\rb", "c"}},   // blank lines, however many, and a closing CR
        {"\r\ra", {"a"}},
        {"a\r#\r+\rb", {"a", "#\r+\rb"}},        // a unit that begins inside a run cuts it
        {"#\r+\r#\r+", {"#\r+", "#\r+"}},
        {"a\r#", {"a\r#"}},                      // no line after it: nothing begins
        {"a\r#\rx", {"a\r#\rx"}},
    };
    QList<QStringView> lines = {u"left over"};
    for (const auto &c : cases) {
        const QString text = QString::fromUtf8(c.text);
        QList<QStringView> runs;
        ReaderContext::eachRun(text, beginsAtHash, [&runs](QStringView run) {
            runs.append(run);
            return true;
        });
        EXPECT_EQ(strings(runs), c.runs) << QByteArray(c.text).toHex().constData();
        // A run's lines by the rule of lines.
        for (const QStringView run : runs) {
            ReaderContext::lines(run, lines);
            EXPECT_EQ(strings(lines), ReaderContext::lines(run.toString())) << QByteArray(c.text).toHex().constData();
        }
    }
    for (const char *text : {"", "\r", "a\r", "a\r\r", "\ra\rb"}) {
        // The views point into the text: it outlives them.
        const QString whole = QString::fromUtf8(text);
        ReaderContext::lines(whole, lines);
        EXPECT_EQ(strings(lines), ReaderContext::lines(whole)) << QByteArray(text).toHex().constData();
    }
}

TEST(ReaderContext, RunsStopWhenTheTakerSaysSo)
{
    QStringList taken;
    ReaderContext::eachRun(u"a\r\rb\r\rc", [](QStringView, QStringView) { return false; }, [&taken](QStringView run) {
        taken << run.toString();
        return taken.size() < 2;
    });
    EXPECT_EQ(taken, QStringList({"a", "b"}));
}

namespace {

constexpr ImportFormat readerRow{.label = "Reader"};

class Reader : public cTitlelistConverter {
public:
    Reader() : cTitlelistConverter(readerRow) {}
    qint32 skipped = 0;

protected:
    void DoConvert(const QString &text) override
    {
        ReaderContext run(*this, {"droppedone", "1 block was dropped.", "droppedmany", "^1 blocks were dropped."});
        for (const QString &line : ReaderContext::lines(text)) {
            cTitle title;
            title.start = title.ende = line;
            titlelist.titles << title;
        }
        run.Skipped(skipped);
        run.Close();
    }
};

} // namespace

namespace {

// A reader without words for what it drops that drops all the same.
class WordlessReader : public cTitlelistConverter {
public:
    WordlessReader() : cTitlelistConverter(readerRow) {}

protected:
    void DoConvert(const QString &) override
    {
        ReaderContext run(*this);
        run.Skipped();
        run.Close();
    }
};

} // namespace

TEST(ReaderContext, DroppingWithoutWordsFailsTheRunInsteadOfTellingNothing)
{
    WordlessReader reader;
    ConverterHarness::Settings settings;
    EXPECT_THROW(ConverterHarness::convert(reader, QStringLiteral("x"), settings), std::logic_error);
    EXPECT_TRUE(reader.messages.isEmpty());
}

TEST(ReaderContext, CloseReportsWhatWasDroppedAndMakesTheEditList)
{
    const struct {
        qint32 skipped;
        QStringList messages;
    } cases[] = {
        {0, {}},
        {1, {"film.txt: 1 block was dropped."}},
        {3, {"film.txt: 3 blocks were dropped."}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.skipped);
        Reader reader;
        reader.skipped = c.skipped;
        ConverterHarness::Settings settings;
        ConverterHarness::convert(reader, QStringLiteral("10:00:00:00\r10:00:01:00"), settings);
        EXPECT_EQ(reader.messages, c.messages);
        ASSERT_EQ(reader.edls.size(), 1);
        EXPECT_EQ(reader.edls[0].title, QStringLiteral("FILM.TXT"));
        EXPECT_EQ(reader.edls[0].events.size(), 2);
    }

    // The report is the language table's, with the count in its place.
    Labels::setLookup([](const QString &key) -> std::optional<QString> {
        if (key == QLatin1String("droppedmany"))
            return QStringLiteral("^1 Blöcke fielen weg.");
        return std::nullopt;
    });
    Reader reader;
    reader.skipped = 12;
    ConverterHarness::Settings settings;
    ConverterHarness::convert(reader, QStringLiteral("10:00:00:00"), settings);
    Labels::setLookup({});
    EXPECT_EQ(reader.messages, QStringList{QStringLiteral("film.txt: 12 Blöcke fielen weg.")});
}

namespace {

// Each line "timed" gives a title with both points, any other one without.
class TimedReader : public cTitlelistConverter {
public:
    TimedReader() : cTitlelistConverter(readerRow) {}

protected:
    void DoConvert(const QString &text) override
    {
        ReaderContext run(*this);
        for (const QString &line : ReaderContext::lines(text)) {
            cTitle title;
            title.start = QStringLiteral("10:00:00:00");
            if (line == QStringLiteral("timed"))
                title.ende = QStringLiteral("10:00:01:00");
            titlelist.titles << title;
        }
        run.CloseTimed(text);
    }
};

} // namespace

TEST(ReaderContext, CloseTimedRefusesTextWithoutATimedTitle)
{
    const struct {
        const char *text;
        bool refused;
    } cases[] = {
        {"timed", false},
        {"untimed\rtimed", false},
        {"", false},
        {" \r\t\r", false}, // blank: nothing to refuse
        {"untimed", true},  // an in point alone is no timing
        {"rubbish", true},
    };
    for (const auto &c : cases) {
        TimedReader reader;
        ConverterHarness::Settings settings;
        if (c.refused) {
            EXPECT_THROW(ConverterHarness::convert(reader, QString::fromUtf8(c.text), settings), ConversionRefused) << c.text;
            EXPECT_TRUE(reader.edls.isEmpty()) << c.text;
        } else {
            EXPECT_NO_THROW(ConverterHarness::convert(reader, QString::fromUtf8(c.text), settings)) << c.text;
            EXPECT_EQ(reader.edls.size(), 1) << c.text;
        }
    }
    // A cancelled run keeps what it read without a refusal.
    TimedReader reader;
    ConverterHarness::Settings settings;
    settings.apply(reader);
    CancelToken cancel;
    cancel.cancel();
    reader.cancel = &cancel;
    EXPECT_NO_THROW(reader.Convert(ImportContent::fromText(QStringLiteral("untimed")), QString()));
    EXPECT_EQ(reader.edls.size(), 1);
}

namespace {

cTitle timed()
{
    cTitle title;
    title.start = QStringLiteral("10:00:00:00");
    title.ende = QStringLiteral("10:00:01:00");
    return title;
}

// "!" refuses the text; "ACT name" starts a reel; any other line is a title.
constinit const ImportFormat reelList = {.label = "Reel list"};

class ReelReader : public cTitlelistConverter {
public:
    ReelReader() : cTitlelistConverter(reelList) {}

protected:
    void DoConvert(const QString &text) override
    {
        if (text.startsWith(u'!'))
            Refuse(QStringLiteral("this is no reel list"));
        ReaderContext run(*this);
        QList<ReaderContext::Reel> reels = {{QStringLiteral("FIRST"), 0}};
        for (const QString &line : ReaderContext::lines(text)) {
            if (line.startsWith(QStringLiteral("ACT ")))
                reels.append({line.mid(4), qint32(titlelist.titles.size())});
            else
                titlelist.titles << timed();
        }
        run.Close(reels);
    }
};

QStringList editListsOf(const cTitlelistConverter &reader)
{
    QStringList lists;
    for (const cEDL &edl : reader.edls)
        lists << edl.title + QStringLiteral(": ") + QString::number(edl.events.size());
    return lists;
}

} // namespace

TEST(ReaderContext, ReelsMakeAnEditListEachAndARefusalKeepsNothing)
{
    const struct {
        const char *text;
        QStringList lists;
    } cases[] = {
        {"a\rb", {"FIRST: 2"}},
        {"a\rACT one\rb\rc", {"FIRST: 1", "one: 2"}},
        {"ACT one\rACT two\ra", {"two: 1"}}, // a reel without titles makes no list
        {"", {}},
    };
    for (const auto &c : cases) {
        ReelReader reader;
        ConverterHarness::Settings settings;
        ConverterHarness::convert(reader, QString::fromUtf8(c.text), settings);
        EXPECT_EQ(editListsOf(reader), c.lists) << c.text;
    }

    ReelReader reader;
    ConverterHarness::Settings settings;
    ConverterHarness::convert(reader, QStringLiteral("a\rACT one\rb"), settings);
    EXPECT_EQ(ConverterHarness::refusalOf(reader, QStringLiteral("!\ra"), settings), QStringLiteral("this is no reel list"));
    EXPECT_TRUE(reader.titlelist.titles.isEmpty());
    EXPECT_TRUE(reader.edls.isEmpty());
    EXPECT_TRUE(reader.messages.isEmpty());
}

namespace {

// A binary format that reads a title from every byte and refuses a file
// holding "!" once it has read what stands before it.
constinit const ImportFormat bytesRow = {.label = "Bytes", .binary = true};

class ByteReaderFormat : public cTitlelistConverter {
public:
    ByteReaderFormat() : cTitlelistConverter(bytesRow) {}

protected:
    void DoConvertBinary(const QByteArray &bytes) override
    {
        for (const char byte : bytes) {
            if (byte == '!')
                Refuse(QStringLiteral("no bytes file"));
            titlelist.titles << timed();
        }
        CreateEDL(documentname.toUpper(), 0, qint32(titlelist.titles.size()) - 1);
    }
};

} // namespace

TEST(ReaderContext, ABinaryFilesRefusalIsToldAndKeepsNothing)
{
    ByteReaderFormat reader;
    ConverterHarness::Settings settings;
    EXPECT_EQ(ConverterHarness::convertBytes(reader, "ab", settings).count(QStringLiteral("/tc")), 2);
    EXPECT_EQ(reader.edls.size(), 1);
    EXPECT_TRUE(reader.messages.isEmpty());

    EXPECT_EQ(ConverterHarness::convertBytes(reader, "ab!c", settings), QString());
    EXPECT_TRUE(reader.titlelist.titles.isEmpty());
    EXPECT_TRUE(reader.edls.isEmpty());
    EXPECT_EQ(reader.messages, QStringList{QStringLiteral("no bytes file")});
}
