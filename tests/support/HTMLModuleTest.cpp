/*
 * Checks how text and colours are written as HTML: characters 160 to 255 become named entities,
 * below 160 only <, > and & are escaped, and a character beyond Latin-1, such as the euro sign,
 * becomes a question mark.
 */
#include "support/HTMLModule.h"

#include "TestEnvironment.h"
#include "TestText.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace HTMLModule;

TEST(HTMLModule, NamesEveryLatin1CharacterFrom160AsTheStandardDoes)
{
    // The fixture was made from Python's html.entities.codepoint2name.
    QFile f(TestEnvironment::fixture(s("html-latin1-entities.txt")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text));
    int lines = 0;
    while (!f.atEnd()) {
        const QStringList fields = QString::fromLatin1(f.readLine()).trimmed().split(QLatin1Char(' '));
        // Stops the test here, because fields[1] below would be out of range on a line of one
        // field.
        ASSERT_EQ(fields.size(), 2);
        const int code = fields[0].toInt();
        EXPECT_EQ(Latin2HTML(QString(QChar(code))), QLatin1Char('&') + fields[1] + QLatin1Char(';'));
        ++lines;
    }
    // Codes 160 to 255 make 96 lines; without this count an empty fixture would pass.
    EXPECT_EQ(lines, 96);
}

TEST(HTMLModule, EscapesOnlyMarkupBelow160)
{
    EXPECT_EQ(Latin2HTML(QString()), QString());
    EXPECT_EQ(Latin2HTML(s("a<b>&\"'\t\n\r~")), s("a&lt;b&gt;&amp;\"'\t\n\r~"));
    QString low;
    for (int code = 0; code < 160; ++code)
        if (code != '<' && code != '>' && code != '&')
            low += QChar(code);
    EXPECT_EQ(Latin2HTML(low), low);
    EXPECT_EQ(Latin2HTML(s("é\u00a0ÿ€")), s("&eacute;&nbsp;&yuml;?"));
}

TEST(HTMLModule, WritesColoursAsSixHexDigits)
{
    EXPECT_EQ(HTMLValue(Color()), s("#000000"));
    EXPECT_EQ(HTMLValue(Color::rgb(255, 255, 255)), s("#FFFFFF"));
    // 10 is written 0A, so the leading zero is kept.
    EXPECT_EQ(HTMLValue(Color::rgb(255, 128, 10)), s("#FF800A"));
}
