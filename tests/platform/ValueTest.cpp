/*
 * Pins down the edges of Dictionary, Collection, Value and Date. Copies of a Dictionary share
 * their entries, Collection positions start at one, and reading a Value as another kind yields an
 * empty result. Dates count seconds from the start of 1904 and are checked through components, SQL
 * text and counts too large for a calendar.
 */
#include "platform/Value.h"

#include "platform/Color.h"
#include "platform/Date.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(Dictionary, SharedByReferenceWithCaseInsensitiveKeys)
{
    Dictionary a;
    Dictionary b = a;
    b.setValue(QStringLiteral("Language"), QStringLiteral("English"));
    EXPECT_TRUE(a.sameAs(b));
    EXPECT_EQ(a.value(QStringLiteral("LANGUAGE")).toString(), QStringLiteral("English"));
    a.setValue(QStringLiteral("language"), 3);
    EXPECT_EQ(a.count(), 1);
    EXPECT_EQ(a.key(0), QStringLiteral("Language")); // the first spelling is kept
    EXPECT_EQ(a.value(QStringLiteral("language")).kind(), Value::Kind::Int32);
    EXPECT_FALSE(a.sameAs(Dictionary()));
}

TEST(Dictionary, KeepsInsertionOrderAcrossRemoval)
{
    Dictionary d;
    for (const char *k : {"c", "a", "b"})
        d.setValue(QString::fromUtf8(k), true);
    // Removal ignores case too: "A" takes out "a", and the other keys keep their order.
    d.remove(QStringLiteral("A"));
    EXPECT_EQ(d.keys(), (QStringList{QStringLiteral("c"), QStringLiteral("b")}));
    EXPECT_TRUE(d.hasKey(QStringLiteral("B")));
    EXPECT_FALSE(d.hasKey(QStringLiteral("a")));
}

TEST(Collection, CountsFromOne)
{
    Collection c;
    c.append(1);
    c.append(QStringLiteral("two"));
    EXPECT_EQ(c.item(1).toInt32(), 1);
    EXPECT_EQ(c.item(2).toString(), QStringLiteral("two"));
    EXPECT_TRUE(c.item(0).isNil());
    EXPECT_TRUE(c.item(3).isNil());
    // Later items move down, so "two" goes from position 2 to 1.
    c.remove(1);
    EXPECT_EQ(c.item(1).toString(), QStringLiteral("two"));
}

TEST(Value, MismatchedAccessGivesEmptyValue)
{
    const Value v(QStringLiteral("12"));
    EXPECT_EQ(v.toInt32(), 0);
    // A double is not truncated to 2: the kind has to match.
    EXPECT_EQ(Value(2.5).toInt32(), 0);
    EXPECT_EQ(Value(Color::rgb(255, 255, 0)).toColor().value, 0xFFFF00u);
}

TEST(Date, ComponentsRoundTripWithoutTimeZone)
{
    const Date d = Date::fromComponents(2009, 3, 7, 14, 5, 9.25);
    EXPECT_EQ(d.sqlDateTime(), QStringLiteral("2009-03-07 14:05:09"));
    EXPECT_EQ(Date(0).sqlDateTime(), QStringLiteral("1904-01-01 00:00:00"));
    EXPECT_EQ(Date(3600.4).hour(), 1);
    Date parsed;
    ASSERT_TRUE(Date::parseSqlDateTime(QStringLiteral("2009-03-07 14:05:09"), parsed));
    // The text holds whole seconds, so 9.25 was written as 09 and the parsed date is 0.25 s
    // earlier.
    EXPECT_DOUBLE_EQ(parsed.totalSeconds(), d.totalSeconds() - 0.25);
    EXPECT_FALSE(Date::parseSqlDateTime(QStringLiteral("yesterday"), parsed));
    // Days count from Sunday as 1.
    EXPECT_EQ(Date::fromComponents(2026, 12, 15).dayOfWeek(), 3); // a Tuesday
}

TEST(Date, CountsBeyondAnyCalendarDoNotFault)
{
    // Converting such doubles to an integer type is undefined in C++, so the time of day has to
    // stay in range even for them.
    for (const double seconds : {double(INFINITY), -double(INFINITY), double(NAN), 1e300, -1e300}) {
        const Date d(seconds);
        EXPECT_GE(d.hour(), 0) << seconds;
        EXPECT_LE(d.hour(), 23) << seconds;
        EXPECT_GE(d.second(), 0) << seconds;
        EXPECT_LE(d.second(), 59) << seconds;
        // These two only have to return; their results are left open.
        d.year();
        d.dayOfWeek();
    }
}
