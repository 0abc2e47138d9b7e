#include "ConverterHarness.h"

#include "import/CIPConverter.h"

#include <gtest/gtest.h>

namespace {

ConverterHarness::Outcome run(const QString &text, const char *rate = "25", const QString &italic = QString())
{
    return ConverterHarness::read<CIPConverter>(text, rate, italic);
}

// The italic map of text with every character of the given stretch italic,
// from its nth occurrence.
QString italicMap(const QString &text, const QString &stretch, int occurrence = 1)
{
    QString map(text.size(), QLatin1Char('P'));
    qsizetype at = -1;
    for (int i = 0; i < occurrence; ++i)
        at = text.indexOf(stretch, at + 1);
    for (qsizetype i = at; i < at + stretch.size(); ++i)
        map[i] = QLatin1Char('I');
    return map;
}

} // namespace

TEST(CIPConverter, RecordsThatBeginWithZero)
{
    const struct {
        const char *rate;
        const char *file;
        const char *dump;
    } cases[] = {
        {"25", "CIP list\n#0012\t10:00:01:00\t10:00:03:12\nHello\nWorld",
         "/file 0012\r/tc 10:00:01:00 10:00:03:12\rHello\rWorld"},
        {"29.97", "h\n#0012\t10;00;01;00\t10.00.03.12 \nHello", "/file 0012\r/tc 10:00:01;00 10:00:03;12\rHello"},
        // A record of its header alone is a title without text.
        {"25", "h\n#1012\tx\ty\nA\n#12\tx\ty\nB\n# 0012\tx\ty\nC\n#0005\t10:00:01:00\t10:00:02:00",
         "/file 0005\r/tc 10:00:01:00 10:00:02:00"},
        {"25", "h\n#0007\t250\nA\n\n\n#0003\t10:00:01:00\t10:00:02:00\tignored\nB",
         "/file 0007\rA\r\r\r/file 0003\r/tc 10:00:01:00 10:00:02:00\rB"}, // one empty line ends A; no out: untimed
    };
    for (const auto &c : cases) {
        const auto result = run(QString::fromUtf8(c.file), c.rate);
        EXPECT_EQ(result.dump, QString::fromUtf8(c.dump)) << c.file;
        EXPECT_TRUE(result.messages.isEmpty());
    }
}

TEST(CIPConverter, ItalicLinesMakeTheTitleItalic)
{
    const QString text = QStringLiteral("h\r#0001\t10:00:01:00\t10:00:02:00\rHello world\rAgain world\r"
                                        "#0002\t10:00:03:00\t10:00:04:00\rplain\rHello world");
    const QString first = QStringLiteral("/file 0001\r/tc 10:00:01:00 10:00:02:00\r");
    const QString second = QStringLiteral("\r\r/file 0002\r/tc 10:00:03:00 10:00:04:00\r");
    EXPECT_EQ(run(text, "25", italicMap(text, "Hello world\rAgain world")).dump,
              first + QStringLiteral("/style italic\rHello world\rAgain world") + second + QStringLiteral("plain\rHello world"));
    EXPECT_EQ(run(text, "25", italicMap(text, "world")).dump,
              first + QStringLiteral("Hello world\rAgain world") + second + QStringLiteral("plain\rHello world"));
    // The italic line is the second "Hello world", in the second title.
    EXPECT_EQ(run(text, "25", italicMap(text, "Hello world", 2)).dump,
              first + QStringLiteral("Hello world\rAgain world") + second
                  + QStringLiteral("/style italic\rplain\rHello world"));
    EXPECT_EQ(run(text).dump, first + QStringLiteral("Hello world\rAgain world") + second + QStringLiteral("plain\rHello world"));
}

// A file that begins with its first "#" line loses that title, as the
// format has it; the reader says so.
TEST(CIPConverter, AFirstRecordWithItsHashIsSkippedAndReported)
{
    const auto result = run(QStringLiteral("#0001\t10:00:01:00\t10:00:02:00\nA\n#0002\t10:00:03:00\t10:00:04:00\nB"));
    EXPECT_EQ(result.dump, QStringLiteral("/file 0002\r/tc 10:00:03:00 10:00:04:00\rB"));
    EXPECT_EQ(result.messages, QStringList{QStringLiteral("film.txt: 1 title was skipped: the file begins with its "
                                                          "\"#\" line, where a header line belongs.")});
}
