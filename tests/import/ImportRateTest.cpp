/*
 * Compares the frame rate menu with a written-out table, row by row and in order, and looks each
 * row up again by its name. A rate has two names, the one in the menu and the one the timecode
 * knows, which differ for 29.97 alone.
 */
#include "import/ImportRate.h"
#include "import/ImportSession.h"
#include "platform/Text.h"
#include "timecode/TimeCode.h"

#include <gtest/gtest.h>

namespace {

struct Expected {
    const char *menuName;
    const char *rateName;
    const char *standard;
};

// The menu's rows as users and stored jobs know them.
const Expected kExpected[] = {
    {"23.98", "23.98", "HD 1080p"}, {"24", "24", "HD 1080p"}, {"25", "25", "PAL"},
    {"29.97", "29.97 DF", "NTSC DV"}, {"30", "30", "NTSC DV"},
};

} // namespace

TEST(ImportRate, EachMenuRowNamesATimecodeRateAndAStandard)
{
    // The loop indexes both tables with one counter, so the sizes must agree first.
    ASSERT_EQ(ImportRate::all().size(), std::size(kExpected));
    const QStringList timecodeRates = TimeCode::rateNames();
    for (std::size_t i = 0; i < std::size(kExpected); ++i) {
        // A reference, because the lookup below is compared by address.
        const ImportRate &rate = ImportRate::all()[i];
        SCOPED_TRACE(rate.menuName);
        EXPECT_STREQ(rate.menuName, kExpected[i].menuName);
        EXPECT_STREQ(rate.rateName, kExpected[i].rateName);
        EXPECT_STREQ(rate.standard, kExpected[i].standard);
        EXPECT_TRUE(timecodeRates.contains(QString::fromLatin1(rate.rateName)));
        EXPECT_DOUBLE_EQ(rate.number, Text::leadingNumber(QString::fromLatin1(rate.menuName)));
        EXPECT_EQ(ImportSession::rateNameOf(QString::fromLatin1(rate.menuName)), QString::fromLatin1(rate.rateName));
        EXPECT_EQ(ImportRate::find(QString::fromLatin1(rate.menuName)), &rate);
    }
}

TEST(ImportRate, ANameNoRowHasIsNotFoundAndKeepsItsName)
{
    // Lookup is by the exact menu text: "29.97 DF" is a timecode name and "29.970" the same number
    // written otherwise, and neither is found. rateNameOf hands such a name back unchanged.
    for (const char *name : {"29.97 DF", "", "50", "29.970"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(ImportRate::find(QString::fromLatin1(name)), nullptr);
        EXPECT_EQ(ImportSession::rateNameOf(QString::fromLatin1(name)), QString::fromLatin1(name));
    }
}
