// The warning of what a writer wrote in place of text its format reads as
// its own marks: the titles and the first few changes named, the rest
// counted, a few hundred characters however many titles changed.
#include "ExportFixture.h"

#include "export/StandIns.h"

#include <gtest/gtest.h>

namespace {

TEST(StandIns, NamesTheFirstChangesOnceEachAndCountsTheRest)
{
    const QString one = QStringLiteral("This format reads part of the text of title 2 as its own marks, so it was "
                                       "written otherwise: ");
    const QString many = QStringLiteral("This format reads part of the texts of titles 1 and 3 as its own marks, so "
                                        "they were written otherwise: ");
    const QString arrow = QStringLiteral(" \u2192 ");
    const QString longLine = QStringLiteral("  ") + QString(100, u'x');
    const struct {
        std::vector<std::tuple<qint32, QString, QString>> notes;
        QString message;
    } cases[] = {
        {{}, QString()},
        // The same change again is no other.
        {{{2, "{", " {"}, {2, "{", " {"}}, one + "\"{\"" + arrow + "\" {\"."},
        // A tab and a no-break space shown by their signs.
        {{{2, "\t", " "}, {2, "}\u00A0", "}"}}, one + "\"\u21E5\"" + arrow + "\" \", \"}\u237D\"" + arrow + "\"}\"."},
        // A long line cut after its first characters.
        {{{2, longLine, longLine.trimmed()}},
         one + "\"  " + QString(29, u'x') + "\u2026\"" + arrow + "\"" + QString(31, u'x') + "\u2026\"."},
        {{{1, "a", "b"}, {1, "c", "d"}, {3, "e", "f"}, {3, "a", "b"}, {3, "g", "h"}, {3, "i", "j"}},
         many + "\"a\"" + arrow + "\"b\", \"c\"" + arrow + "\"d\", \"e\"" + arrow + "\"f\" and 2 more."},
    };
    for (const auto &c : cases) {
        StandIns standIns;
        for (const auto &[title, from, to] : c.notes)
            standIns.note(title, from, to);
        EXPECT_EQ(standIns.message(), c.message);
    }
}

// 10,000 titles, each with a line of its own indented, which Scantitling
// writes without the blanks: one warning of a few hundred characters.
TEST(StandIns, TenThousandChangedTitlesGiveAShortWarning)
{
    constexpr qint32 titles = 10000;
    QStringList blocks;
    for (qint32 i = 0; i < titles; ++i)
        blocks << QStringLiteral("/tc %1:%2:%3:00 %1:%2:%3:10\r  Indented line %4")
                      .arg(i / 3600, 2, 10, QChar(u'0'))
                      .arg(i / 60 % 60, 2, 10, QChar(u'0'))
                      .arg(i % 60, 2, 10, QChar(u'0'))
                      .arg(i + 1);
    ExportSession session;
    session.SetApplicationFacts(ExportFixture::application());
    session.SetFormat(QStringLiteral("Scantitling"));
    session.SetDocument(ExportFixture::document(blocks.join(QStringLiteral("\r\r"))));
    const ExportSession::Result file = session.RunPreview(session.TakeSnapshot());
    ASSERT_EQ(file.warnings.size(), 1);
    const QString &warning = file.warnings.first();
    EXPECT_LT(warning.size(), 400) << warning.toStdString();
    EXPECT_EQ(warning, QStringLiteral("This format reads part of the texts of titles 1, 2, 3, 4, 5 and 9995 more as "
                                      "its own marks, so they were written otherwise: \"  Indented line 1\" \u2192 "
                                      "\"Indented line 1\", \"  Indented line 2\" \u2192 \"Indented line 2\", \"  "
                                      "Indented line 3\" \u2192 \"Indented line 3\" and 9997 more."));
}

} // namespace
