#include "titles/TitleBlock.h"

#include <gtest/gtest.h>

namespace {

struct TagCase {
    const char *text;
    const char *expected;
};

const TagCase kTagCases[] = {
    {"", ""},
    {"no tags here", "no tags here"},
    {"<i>italic</i> and <b>bold</b> and <u>under</u>", "italic and bold and under"},
    {"<I>UPPER</I><B>B</B><U>U</U>", "UPPERBU"},
    {"a <i>line\rand <i>another</i>", "a line\rand another"},
    {"<font color=red>kept</font> <br> <s>x</s>", "<font color=red>kept</font> <br> <s>x</s>"},
    {"< i> <i > </ i> <bi>", "< i> <i > </ i> <bi>"},
    {"<<i>>", "<>"},
    // A removal that joins a tag: removed only when that tag's turn comes
    // after the removal, in the order <b> </b> <i> </i> <u> </u>.
    {"<<b>b>", "<b>"},
    {"<</b>i>", ""},
    {"<<i>/b>", "</b>"},
    {"<</u>b>", "<b>"},
    {"<i><i><i>", ""},
    {"\xc3\xa9<i>\xf0\x9f\x98\x80</i>", "\xc3\xa9\xf0\x9f\x98\x80"},
};

class WithoutTagsTest : public ::testing::TestWithParam<TagCase> {};

TEST_P(WithoutTagsTest, RemovesTheSixFaceTagsOnly)
{
    EXPECT_EQ(TitleBlock::withoutTags(QString::fromUtf8(GetParam().text)), QString::fromUtf8(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Cases, WithoutTagsTest, ::testing::ValuesIn(kTagCases));

// Letter case is ignored as Qt ignores it: with every UTF-16 unit put in
// place of each character of each tag, the result is that of Qt's
// case-insensitive replace of the six tags in turn.
TEST(WithoutTagsCase, MatchesQtsCaseInsensitiveReplaceForEveryCharacter)
{
    const QStringList tags = {QStringLiteral("<b>"), QStringLiteral("</b>"), QStringLiteral("<i>"),
                              QStringLiteral("</i>"), QStringLiteral("<u>"), QStringLiteral("</u>")};
    for (const QString &tag : tags) {
        for (qsizetype at = 0; at < tag.size(); ++at) {
            for (char32_t unit = 1; unit < 0x10000; ++unit) {
                QString text = QStringLiteral("x") + tag + QStringLiteral("y");
                text[at + 1] = QChar(char16_t(unit));
                QString expected = text;
                for (const QString &removed : tags)
                    expected.replace(removed, QString(), Qt::CaseInsensitive);
                if (TitleBlock::withoutTags(text) != expected) {
                    ADD_FAILURE() << tag.toStdString() << " with U+" << std::hex << unsigned(unit) << " at " << at;
                    return;
                }
            }
        }
    }
}

} // namespace
