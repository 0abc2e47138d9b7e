/*
 * Checks that a page layout survives being turned into text and read back, and that text which is
 * not a usable layout gives an invalid one. An invalid result is how the caller learns to keep the
 * printer's own page.
 */
#include "pictures/PageSetupString.h"

#include <gtest/gtest.h>

#include <QPageSize>
#include <QRectF>
#include <QSizeF>

TEST(PageSetupString, LayoutsComeBackFromTheirText)
{
    // Two named sizes, one of them landscape without margins, and a custom size with a fractional
    // margin.
    const QPageLayout layouts[] = {
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(36, 18, 36, 18)),
        QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Landscape, QMarginsF()),
        QPageLayout(QPageSize(QSizeF(500, 400), QPageSize::Point), QPageLayout::Portrait,
                    QMarginsF(1.5, 2, 3, 4)),
    };
    for (const QPageLayout &layout : layouts) {
        const QString text = PageSetupString::text(layout);
        SCOPED_TRACE(text.toStdString());
        const QPageLayout back = PageSetupString::layout(text);
        EXPECT_EQ(back.orientation(), layout.orientation());
        EXPECT_EQ(back.pageSize().id(), layout.pageSize().id());
        // Rectangles are compared in points, so equal sizes and margins count and not the way they
        // were written down.
        EXPECT_EQ(back.fullRect(QPageLayout::Point), layout.fullRect(QPageLayout::Point));
        EXPECT_EQ(back.paintRect(QPageLayout::Point), layout.paintRect(QPageLayout::Point));
        EXPECT_EQ(PageSetupString::text(back), text);
    }
    // Pins the stored form itself, since a round trip alone would also pass if both directions
    // changed together. Margins go left, top, right, bottom.
    EXPECT_EQ(PageSetupString::text(layouts[2]),
              QStringLiteral("size=500x400;orientation=portrait;margins=1.5,2,3,4"));
}

TEST(PageSetupString, AnythingElseLeavesThePrinterItsOwnPage)
{
    // Several entries have the right shape and fail by their values alone: nan and 1e30 can be
    // read as numbers, and side margins of 300 + 300 exceed the width of 500.
    const char *texts[] = {
        "",
        "garbage",
        "\x01\x02\x03prec", // an older document's binary print record
        "size=500x400;orientation=portrait",              // no margins
        "size=500;orientation=portrait;margins=0,0,0,0",
        "size=-500x400;orientation=portrait;margins=0,0,0,0",
        "size=nanx400;orientation=portrait;margins=0,0,0,0",
        "size=500x400;orientation=sideways;margins=0,0,0,0",
        "size=500x400;orientation=portrait;margins=300,0,300,0", // nothing left to print on
        "size=1e30x400;orientation=portrait;margins=0,0,0,0",
    };
    // The printer's own page: no layout of the program's.
    for (const char *text : texts) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(PageSetupString::layout(QString::fromLatin1(text)).isValid());
    }
}
