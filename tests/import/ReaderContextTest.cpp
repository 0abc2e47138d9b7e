#include "ConverterHarness.h"

#include "import/ReaderContext.h"

#include <gtest/gtest.h>

TEST(ReaderContext, SplitRules)
{
    // An empty text gives no piece; empty pieces elsewhere count.
    EXPECT_EQ(ReaderContext::lines(QString()), QStringList());
    EXPECT_EQ(ReaderContext::lines(QStringLiteral(" a\r\rb \r")), (QStringList{" a", "", "b ", ""}));
    EXPECT_EQ(ReaderContext::blocks(QString()), QStringList());
    EXPECT_EQ(ReaderContext::blocks(QStringLiteral("1\r2\r\r3\r\r\r4\r\r")), (QStringList{"1\r2", "3", "\r4", ""}));
    EXPECT_EQ(ReaderContext::split(QStringLiteral("a//b////"), QStringLiteral("//")), (QStringList{"a", "b", "", ""}));
    EXPECT_EQ(ReaderContext::split(QStringLiteral("x\rIN: 1\rin: 2\rIn:3"), QStringLiteral("\rin: "), Qt::CaseInsensitive),
              (QStringList{"x", "1", "2\rIn:3"}));
    EXPECT_EQ(ReaderContext::split(QString(), QStringLiteral("\rin: "), Qt::CaseInsensitive), QStringList());
    EXPECT_EQ(ReaderContext::words(QStringLiteral("  a  b\tc ")), (QStringList{"a", "b\tc"}));
    EXPECT_EQ(ReaderContext::words(QStringLiteral("   ")), QStringList());
}

namespace {

class Reader : public cTitlelistConverter {
public:
    qint32 skipped = 0;

protected:
    void DoConvert(const QString &text) override
    {
        ReaderContext run(*this, QStringLiteral("1 block was dropped."), QStringLiteral("%1 blocks were dropped."));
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
        Reader reader;
        reader.skipped = c.skipped;
        ConverterHarness::Settings settings;
        ConverterHarness::convert(reader, QStringLiteral("10:00:00:00\r10:00:01:00"), settings);
        EXPECT_EQ(reader.messages, c.messages);
        ASSERT_EQ(reader.edls.size(), 1);
        EXPECT_EQ(reader.edls[0].title, QStringLiteral("FILM.TXT"));
        EXPECT_EQ(reader.edls[0].events.size(), 2);
    }
}
