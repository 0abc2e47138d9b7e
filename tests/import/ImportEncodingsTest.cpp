/*
 * Checks the encoding menu against a file of probes and against the encodings the rest of the
 * program uses. Each probe row gives a menu name, sample bytes in hex and either the code points
 * they decode to or the word refused. The names are gathered on the way, so that their order and
 * number can be compared at the end.
 */
#include "TestEnvironment.h"

#include "import/ImportEncodings.h"

#include <QFile>
#include <gtest/gtest.h>

TEST(ImportEncodings, FortyNineNamesInMenuOrderEachDecodingItsProbe)
{
    QFile probes(TestEnvironment::fixture(QStringLiteral("import/encodings/probes.tsv")));
    ASSERT_TRUE(probes.open(QIODevice::ReadOnly | QIODevice::Text));
    QStringList probed;
    while (!probes.atEnd()) {
        // Trimming takes the line end off the last field; it would take a trailing tab as well, so
        // a row with an empty third field fails the count below.
        const QStringList fields = QString::fromUtf8(probes.readLine()).trimmed().split(QLatin1Char('\t'));
        ASSERT_EQ(fields.size(), 3);
        const QString &name = fields[0];
        probed << name;
        // Looked up in lower case to show that case does not matter.
        const TextEncoding encoding = ImportEncodings::find(name.toLower());
        ASSERT_FALSE(encoding.isNull()) << name.toStdString();
        // A refused encoding is still found by its name; it is only not available, so there is
        // nothing to decode.
        if (fields[2] == QStringLiteral("refused")) {
            EXPECT_FALSE(encoding.isAvailable()) << name.toStdString();
            continue;
        }
        EXPECT_TRUE(encoding.isAvailable()) << name.toStdString();
        QList<uint> expected;
        for (const QString &cp : fields[2].split(QLatin1Char(' ')))
            expected << cp.toUInt(nullptr, 16);
        // Compared as whole code points, so a character beyond U+FFFF counts once and not as two
        // surrogates.
        EXPECT_EQ(encoding.decode(QByteArray::fromHex(fields[1].toLatin1())).toUcs4(), expected)
            << name.toStdString();
    }
    EXPECT_EQ(probed, ImportEncodings::names());
    EXPECT_EQ(probed.size(), 49);
}

TEST(ImportEncodings, NamesShareEncodingsWithTheRestOfTheProgram)
{
    // The menu has its own spellings, and two of its names may lead to an encoding known elsewhere
    // by another name, as Mac Japanese does to CP932.
    EXPECT_EQ(ImportEncodings::find(QStringLiteral("Mac Roman")), TextEncoding::named(QStringLiteral("MacRoman")));
    EXPECT_EQ(ImportEncodings::find(QStringLiteral("UTF-16")).iconvName(), "UTF-16BE");
    EXPECT_EQ(ImportEncodings::find(QStringLiteral("Mac Japanese")), TextEncoding::named(QStringLiteral("CP932")));
    // Latin 5 to 9 are the parts 9, 10, 13, 14 and 15.
    const std::pair<const char *, const char *> latin[] = {
        {"ISO Latin5", "ISO-8859-9"}, {"ISO Latin6", "ISO-8859-10"}, {"ISO Latin7", "ISO-8859-13"},
        {"ISO Latin8", "ISO-8859-14"}, {"ISO Latin9", "ISO-8859-15"}};
    for (const auto &[name, iconv] : latin)
        EXPECT_EQ(ImportEncodings::find(QString::fromLatin1(name)).iconvName(), iconv);
    EXPECT_TRUE(ImportEncodings::find(QStringLiteral("MacRoman")).isNull()); // not a menu row
    EXPECT_EQ(ImportEncodings::nameOf(TextEncoding::utf8()), QStringLiteral("UTF-8"));
    EXPECT_EQ(ImportEncodings::nameOf(TextEncoding::named(QStringLiteral("UTF-16"))), QStringLiteral("UTF-16"));
    EXPECT_EQ(ImportEncodings::nameOf(TextEncoding()), QString());
}
