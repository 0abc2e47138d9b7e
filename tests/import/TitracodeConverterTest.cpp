#include "ConverterHarness.h"

#include "import/TitracodeConverter.h"

#include <gtest/gtest.h>

namespace {

QString dumpOf(const QString &text, const char *rate = "24")
{
    return ConverterHarness::read<TitracodeConverter>(text, rate).dump;
}

} // namespace

TEST(TitracodeConverter, KeywordLines)
{
    const struct {
        const char *rate;
        const char *file;
        const char *dump;
    } cases[] = {
        {"24", ".NUM_ST.12\n.DEBUT_ST.0123-05 .FIN_ST.0125-10\n.TEXTE.Hello",
         "/file 0012\r/tc 00:01:22:05 00:01:23:18\rHello"},
        {"25", ".NUM_ST.12\n.DEBUT_ST.0123-05 .FIN_ST.0125-10\n.TEXTE.Hello",
         "/file 0012\r/tc 00:01:18:23 00:01:20:10\rHello"},
        // A blank after a keyword is no part of its value; the text keeps it.
        {"24", ".NUM_ST. 12\n.DEBUT_ST. 0123-05 .FIN_ST.0125.10\n.TEXTE. Hello",
         "/file 0012\r/tc 00:01:22:05 00:01:23:18\r Hello"},
        {"24", ".num_st.3 .DEBUT_ST.0001-00 .FIN_ST.0002-00\n.texte.a.TEXTE.b\n.TEXTE.\nfree text\n.DEBUT_ST.0001-00 .TEXTE.c",
         "/file 0003\ra\rc"}, // the empty text line would end the block
        // The later position line wins; positions and text before the first title go nowhere.
        {"24", ".TEXTE.lost\n.DEBUT_ST.0001-00 .FIN_ST.0002-00\n.NUM_ST.1\n.DEBUT_ST.0001-00 .FIN_ST.0002-00\n"
               ".DEBUT_ST.0003-00 .FIN_ST.0004-00",
         "/file 0001\r/tc 00:00:02:00 00:00:02:16"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(dumpOf(QString::fromUtf8(c.file), c.rate), QString::fromUtf8(c.dump)) << c.file;
}
