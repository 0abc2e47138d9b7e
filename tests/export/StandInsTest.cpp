// The warning of what a writer wrote in place of text its format reads as
// its own marks: the titles and the first few changes named, the rest
// counted, a few hundred characters however many titles changed.
#include "ExportFixture.h"

#include "export/StandIns.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <functional>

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

// A writer that names a line's blanks as left out leaves them out of the
// file itself, not to the reader, which trims a line by itself: each line
// of the title as the file holds it, a line of blanks alone not at all.
TEST(StandIns, ALinesBlanksNamedAsLeftOutAreNotInTheFile)
{
    const auto matches = [](const QByteArray &file, const char *pattern) {
        QStringList found;
        const QRegularExpression line(QString::fromLatin1(pattern), QRegularExpression::MultilineOption);
        for (const QRegularExpressionMatch &m : line.globalMatch(QString::fromUtf8(file)))
            found << m.captured(1);
        return found;
    };
    const struct {
        const char *label;
        // The title's lines as the file holds them.
        std::function<QStringList(const QByteArray &)> lines;
    } formats[] = {
        {"DLP Cinema", [&](const QByteArray &file) { return matches(file, "<Text[^>]*>([^<]*)</Text>"); }},
        {"STL Text",
         [&](const QByteArray &file) {
             return matches(file, "^\\S+ , \\S+ , (.*)$").value(0).split(QStringLiteral(" | "));
         }},
        {"Scantitling",
         [&](const QByteArray &file) { return QString::fromUtf8(file).section(u'\n', 1).trimmed().split(u'\n'); }},
    };
    for (const auto &format : formats) {
        ExportSession session;
        session.SetApplicationFacts(ExportFixture::application());
        session.SetFormat(QString::fromLatin1(format.label));
        session.SetDocument(
            ExportFixture::document(QStringLiteral("/tc 00:00:01:00 00:00:02:00\r  Hello  \r\tWorld\u00A0\r   \rEnd")));
        session.options().setValue(QStringLiteral("textencoding"), QStringLiteral("UTF-8"));
        session.options().setValue(QStringLiteral("lineending"), QStringLiteral("Unix"));
        const ExportSession::Result file = session.RunPreview(session.TakeSnapshot());
        EXPECT_EQ(format.lines(file.bytes), QStringList({"Hello", "World", "End"}))
            << format.label << ": " << file.bytes.toStdString();
        ASSERT_EQ(file.warnings.size(), 1) << format.label;
        EXPECT_TRUE(file.warnings.first().contains(QStringLiteral("\"  Hello  \" \u2192 \"Hello\"")))
            << format.label << ": " << file.warnings.first().toStdString();
    }
}

} // namespace
