/*
 * Prints title lists into a PDF and reads the finished file back with outside tools, so the tests
 * judge what is on paper and not the drawing calls. The fixture's print writes to one path in a
 * temporary folder, and sheets turns each page found there into its header number and title
 * numbers. A second print in a test uses the same path, so sheets has to be taken before the next
 * print.
 */
#include "OutsideTools.h"
#include "PdfOracle.h"

#include "pictures/TitleListPrinter.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QPageSize>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// Numbers are padded to two digits because sheets looks for exactly two: 3 gives "pic03" and
// "Title 03". From 100 on, "Title 100" would be read back as 10, so count has to stay below that.
// Every third title gets a second line, which varies the heights.
QList<TitleListPrintLayout::Title> titles(int count)
{
    QList<TitleListPrintLayout::Title> list;
    for (int n = 1; n <= count; ++n) {
        const QString number = QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
        list.append({QStringLiteral("pic") + number, QString(), QStringLiteral("Title ") + number,
                     n % 3 == 0 ? QStringLiteral("second line of ") + number : QString(),
                     QStringLiteral("00:02"), QStringLiteral("14"), QStringLiteral("7.0")});
    }
    return list;
}

class TitleListPrinterTest : public ::testing::Test {
protected:
    // Prints onto a 500 x 400 point page without margins.
    void print(const QList<TitleListPrintLayout::Title> &list, int from, int to)
    {
        // The file comes into being when painting starts on the writer, not here;
        // NothingToPrintDrawsNothing relies on that.
        QPdfWriter writer(pdf());
        writer.setPageLayout(QPageLayout(QPageSize(QSizeF(500, 400), QPageSize::Point),
                                         QPageLayout::Portrait, QMarginsF()));
        TitleListPrinter::print(writer, QStringLiteral("Liberation Sans"),
                                QStringLiteral("Quoravista Corantine Doc Page "), list, from, to);
    }
    QString pdf() const { return dir.filePath(QStringLiteral("list.pdf")); }

    // The numbers of the titles found on each page, and the page number in its header.
    struct Sheet {
        // Stays 0 where a page shows no header; printed pages count from 1, so a missing header
        // fails the comparison.
        int header = 0;
        QList<int> titles;
    };
    QList<Sheet> sheets() const
    {
        QList<Sheet> out;
        const int count = PdfOracle::pages(pdf());
        for (int page = 1; page <= count; ++page) {
            const QString text = PdfOracle::text(pdf(), page);
            Sheet sheet;
            const QRegularExpressionMatch header =
                QRegularExpression(QStringLiteral("Quoravista Corantine Doc Page (\\d+)")).match(text);
            sheet.header = header.hasMatch() ? header.captured(1).toInt() : 0;
            // Second lines read "second line of 03" and do not match, so a title with two lines is
            // still counted once.
            auto it = QRegularExpression(QStringLiteral("Title (\\d\\d)")).globalMatch(text);
            while (it.hasNext())
                sheet.titles.append(it.next().captured(1).toInt());
            out.append(sheet);
        }
        return out;
    }

    // GoogleTest makes a new fixture for each test, so no PDF of an earlier test can be found
    // here.
    QTemporaryDir dir;
};

} // namespace

TEST_F(TitleListPrinterTest, EveryTitleOnceInOrderPageAfterPage)
{
    SKIP_WITHOUT("pdfinfo");
    SKIP_WITHOUT("pdftotext");
    print(titles(20), 0, 0);
    const QList<Sheet> printed = sheets();
    // With a single page no page break would be tested at all.
    ASSERT_GE(printed.size(), 2);
    QList<int> all;
    for (int i = 0; i < printed.size(); ++i) {
        EXPECT_EQ(printed[i].header, i + 1);
        EXPECT_FALSE(printed[i].titles.isEmpty());
        all += printed[i].titles;
    }
    QList<int> expected;
    for (int n = 1; n <= 20; ++n)
        expected.append(n);
    // Comparing the joined lists with 1 to 20 catches a title lost, doubled or moved where a page
    // ends.
    EXPECT_EQ(all, expected);
    const QString first = PdfOracle::text(pdf(), 1);
    EXPECT_TRUE(first.contains(QStringLiteral("/file pic01")));
    EXPECT_TRUE(first.contains(QStringLiteral("00:02 14 7.0")));
    // Title 3 is the first with a second line, as 3 % 3 is 0.
    EXPECT_TRUE(first.contains(QStringLiteral("second line of 03")));
}

TEST_F(TitleListPrinterTest, OnlyThePagesOfTheRangeAreOnPaper)
{
    SKIP_WITHOUT("pdfinfo");
    SKIP_WITHOUT("pdftotext");
    print(titles(20), 0, 0);
    // The whole print is the reference for the range, and is read before the next print overwrites
    // it.
    const QList<Sheet> all = sheets();
    ASSERT_GE(all.size(), 3);

    print(titles(20), 2, 3);
    const QList<Sheet> range = sheets();
    ASSERT_EQ(range.size(), 2);
    EXPECT_EQ(range[0].header, 2);
    EXPECT_EQ(range[1].header, 3);
    // Lists count from 0 and pages from 1: the first sheet of the range is page 2, which is
    // all[1].
    EXPECT_EQ(range[0].titles, all[1].titles);
    EXPECT_EQ(range[1].titles, all[2].titles);
}

TEST_F(TitleListPrinterTest, NothingToPrintDrawsNothing)
{
    print({}, 0, 0);
    EXPECT_FALSE(QFile::exists(pdf()));
    // The path is shared, so this check means something only because the print before it left no
    // file.
    print(titles(3), 2, 0); // one page, before the range
    EXPECT_FALSE(QFile::exists(pdf()));
}

// The title's face tags print as faces, never as text; a face left open in
// the first line goes on in the second.
TEST_F(TitleListPrinterTest, FaceTagsPrintAsFaces)
{
    SKIP_WITHOUT("pdftotext");
    SKIP_WITHOUT("pdffonts");
    print({{QStringLiteral("pic01"), QString(), QStringLiteral("<i>Italic line one"), QStringLiteral("and line two</i>"),
            QStringLiteral("00:02"), QStringLiteral("14"), QStringLiteral("7.0")},
           {QStringLiteral("pic02"), QString(), QStringLiteral("<b>Bold</b> and <u>under</u>"), QString(),
            QStringLiteral("00:02"), QStringLiteral("14"), QStringLiteral("7.0")}},
          0, 0);
    const QString text = PdfOracle::text(pdf(), 1);
    EXPECT_TRUE(text.contains(QStringLiteral("Italic line one"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("and line two"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Bold and under"))) << text.toStdString();
    // No title holds a "<" of its own, so one found here is a tag printed as text.
    EXPECT_FALSE(text.contains(u'<')) << text.toStdString();
    const QStringList fonts = PdfOracle::fonts(pdf());
    // Italic and bold are fonts of their own in the PDF. An underline adds none, so "under" is
    // checked through the text alone.
    EXPECT_TRUE(fonts.contains(QStringLiteral("LiberationSans-Italic"))) << fonts.join(u' ').toStdString();
    EXPECT_TRUE(fonts.contains(QStringLiteral("LiberationSans-Bold"))) << fonts.join(u' ').toStdString();
    EXPECT_TRUE(fonts.contains(QStringLiteral("LiberationSans"))) << fonts.join(u' ').toStdString();
}
