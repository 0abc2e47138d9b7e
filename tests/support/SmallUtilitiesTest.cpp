/*
 * Checks a handful of small, independent helpers: number and colour formatting, the choice between
 * two time texts, unique identifiers, the placement of restored windows, and an optional that
 * keeps its value outside itself. Most tests run a table of inputs with their expected results.
 * They share no state, so they can run in any order.
 */
#include "support/ColorExtensions.h"
#include "support/Constants.h"
#include "support/Hexformat.h"
#include "support/Module1.h"
#include "support/RareOptional.h"
#include "support/UniqueID.h"
#include "support/WindowPlacement.h"

#include "TestText.h"

#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

TEST(Constants, IntegersAndBooleans)
{
    EXPECT_TRUE(Constants::inttoboolean(-1));
    EXPECT_TRUE(Constants::inttoboolean(2));
    EXPECT_FALSE(Constants::inttoboolean(0));
    EXPECT_EQ(Constants::booleantoint(true), 1);
    EXPECT_EQ(Constants::booleantoint(false), 0);
}

TEST(Hexformat, FixedWidthAndTwoDigitForms)
{
    // The result has exactly the asked number of digits, taken from the low end: 70000 is 0x11170
    // and gives 1170, 427 is 0x1AB and gives AB, and -1 gives FF. A count of zero or less gives an
    // empty text.
    struct Case {
        qint32 value, digits;
        const char *expected;
    } cases[] = {
        {10, 2, "0A"}, {427, 2, "AB"}, {255, 2, "FF"}, {10, 4, "000A"},
        {70000, 4, "1170"}, {5, 0, ""}, {5, -3, ""}, {-1, 2, "FF"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Hexformat::hexformat(c.value, c.digits), s(c.expected)) << c.value << "," << c.digits;

    // Hex2 pads to two digits but does not cut, unlike hexformat: 256 comes back as 100.
    struct Two {
        qint32 value;
        const char *expected;
    } twos[] = {{0, "00"}, {9, "09"}, {15, "0F"}, {16, "10"}, {255, "FF"}, {256, "100"}};
    for (const Two &t : twos)
        EXPECT_EQ(Hexformat::Hex2(t.value), s(t.expected)) << t.value;
    // Every byte gives two digits that read back as the byte.
    for (int v = 0; v < 256; ++v)
        EXPECT_EQ(Hexformat::Hex2(v), QString::asprintf("%02X", v));
}

TEST(ColorExtensions, WebHex)
{
    EXPECT_EQ(ColorExtensions::Color2WebHex(Color::rgb(255, 8, 0)), s("#FF0800"));
    EXPECT_EQ(ColorExtensions::Color2WebHex(Color()), s("#000000"));
    EXPECT_EQ(ColorExtensions::Color2WebHex(Color::rgb(255, 255, 255)), s("#FFFFFF"));
}

TEST(Module1, LaterAndEarlierText)
{
    // The fields have fixed widths, so the order of the texts is also the order of the times.
    const QString a = s("00:00:01:00"), b = s("00:00:00:24");
    EXPECT_EQ(Module1::Max(a, b), a);
    EXPECT_EQ(Module1::Max(b, a), a);
    EXPECT_EQ(Module1::Min(a, b), b);
    EXPECT_EQ(Module1::Min(b, a), b);
    // Equal texts: the second one, from both.
    const QString same1 = s("01:00:00:00"), same2 = s("01:00:00:00");
    // Equal strings cannot be told apart by comparing them, so the test asks whose character data
    // the result shares.
    EXPECT_TRUE(Module1::Max(same1, same2).isSharedWith(same2));
    EXPECT_TRUE(Module1::Min(same1, same2).isSharedWith(same2));
}

TEST(UniqueID, LowerCaseUuidText)
{
    // The pattern is that of a random UUID, with the version digit 4 and a variant digit from 8 to
    // b.
    static const QRegularExpression form(
        s("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$"));
    QSet<QString> seen;
    for (int i = 0; i < 100; ++i) {
        const QString id = UniqueID::GetUniqueID();
        EXPECT_TRUE(form.match(id).hasMatch()) << id.toStdString();
        seen.insert(id);
    }
    EXPECT_EQ(seen.size(), 100);
}

TEST(WindowPlacement, KeepsRestoredWindowsOnTheMainScreen)
{
    // The limits are the screen size less 40, which is 984 across and 728 down. A left below 0 or
    // above 984 becomes 40, and so does a top below 40 or above 728. The values at the limits stay
    // as they are.
    const QSize screen(1024, 768);
    struct Case {
        int left, top, expectedLeft, expectedTop;
    } cases[] = {
        {-10, 20, 40, 40}, {0, 40, 0, 40},     {984, 728, 984, 728},
        {985, 729, 40, 40}, {500, 39, 500, 40}, {-1, 1000, 40, 40},
    };
    for (const Case &c : cases)
        EXPECT_EQ(WindowPlacement::clampedTopLeft(c.left, c.top, screen),
                  QPoint(c.expectedLeft, c.expectedTop))
            << c.left << "," << c.top;
}

TEST(RareOptional, HoldsItsValueApartAndCopiesIt)
{
    // The size of one pointer shows that the string is held elsewhere, so an empty optional costs
    // no more than that.
    static_assert(sizeof(RareOptional<QString>) == sizeof(void *));
    RareOptional<QString> value;
    EXPECT_FALSE(value);
    EXPECT_EQ(std::optional<QString>(value), std::nullopt);
    value = QStringLiteral("--:--");
    // The copy must own its own string: assigning to the original, or emptying it, may not show
    // through.
    RareOptional<QString> copy = value;
    value = QStringLiteral("other");
    EXPECT_TRUE(copy == QStringLiteral("--:--"));
    EXPECT_EQ(*value, QStringLiteral("other"));
    copy = value;
    value = std::nullopt;
    EXPECT_FALSE(value);
    EXPECT_EQ(std::optional<QString>(copy), QStringLiteral("other"));
}
