#include "export/TitleExporterQV.h"

#include <gtest/gtest.h>

namespace {

struct Found {
    bool found;
    qint32 pos;
    QString content;
    QString attributes;
};

Found next(const QString &text, const QString &path, qint32 pos = 0)
{
    Found f{false, pos, QStringLiteral("(content)"), QStringLiteral("(attributes)")};
    f.found = TitleExporterQV::GetNextItem(f.pos, text, path, f.content, f.attributes);
    return f;
}

TEST(TagScanner, GetNextItemCases)
{
    const struct {
        const char *text;
        const char *path;
        qint32 pos;
        bool found;
        qint32 newPos;
        const char *content;
        const char *attributes;
    } cases[] = {
        // A start tag with a blank and attributes is found; the position is its ">".
        {"<Subtitle SpotNumber=\"1\">Hi</Subtitle>", "Subtitle", 0, true, 25, "Hi", " SpotNumber=\"1\""},
        // Letter case is ignored in the tag and the end tag.
        {"<subtitle a='1'>x</SUBTITLE>", "Subtitle", 0, true, 16, "x", " a='1'"},
        // Without a blank after the name the element is not found.
        {"<Subtitle>Hi</Subtitle>", "Subtitle", 0, false, 0, "(content)", "(attributes)"},
        // "/>": the attributes end with "/" and the content runs to the next end tag.
        {"<Font Id=\"a\"/><Text>x</Text></Font>", "Font", 0, true, 14, "<Text>x</Text>", " Id=\"a\"/"},
        // Nested elements of one name: the content ends at the inner end tag.
        {"<Font a>1<Font b>2</Font>3</Font>", "Font", 0, true, 8, "1<Font b>2", " a"},
        // The end tag is matched by prefix.
        {"<Text a>x</TextBox></Text>", "Text", 0, true, 8, "x", " a"},
        // A ">" inside an attribute value ends the start tag there.
        {"<Text v=\"a>b\">c</Text>", "Text", 0, true, 11, "b\">c", " v=\"a"},
        // A path: the inner search starts at the first outer start tag and may
        // find an inner element after the end of that outer element.
        {"<Font a></Font><Sub b><Text c>t</Text></Sub>", "Font/Text", 0, true, 30, "t", " c"},
        {"<Sub a><Text b>1</Text></Sub><Sub a><Text b>2</Text></Sub>", "Sub/Text", 16, true, 44, "2", " b"},
        // A search from a position below 1 starts at the first character.
        {"<A x>1</A>", "A", -5, true, 5, "1", " x"},
        // Positions count characters, not UTF-16 units.
        {"\U0001F600<A x>1</A>", "A", 0, true, 6, "1", " x"},
        // No ">" or no end tag: not found, nothing changed.
        {"<A x", "A", 0, false, 0, "(content)", "(attributes)"},
        {"<A x>1", "A", 0, false, 0, "(content)", "(attributes)"},
        {"<A x>1</A>", "A", 6, false, 6, "(content)", "(attributes)"},
    };
    for (const auto &c : cases) {
        const Found f = next(QString::fromUtf8(c.text), QString::fromUtf8(c.path), c.pos);
        EXPECT_EQ(f.found, c.found) << c.text;
        EXPECT_EQ(f.pos, c.newPos) << c.text;
        EXPECT_EQ(f.content, QString::fromUtf8(c.content)) << c.text;
        EXPECT_EQ(f.attributes, QString::fromUtf8(c.attributes)) << c.text;
    }
}

TEST(TagScanner, WalkingEveryElementOfAKind)
{
    const QString text = QStringLiteral(
        "<DCSubtitle><Subtitle n=\"1\">a</Subtitle>\r<Subtitle n=\"2\">b</Subtitle>"
        "<Subtitle n=\"3\">\u00E9</Subtitle></DCSubtitle>");
    QStringList seen;
    qint32 pos = 0;
    QString content, attributes;
    while (TitleExporterQV::GetNextItem(pos, text, QStringLiteral("Subtitle"), content, attributes)) {
        seen << TitleExporterQV::GetParameter(attributes, QStringLiteral("n")) + u'=' + content;
        ++pos;
    }
    EXPECT_EQ(seen, QStringList({"1=a", "2=b", "3=\u00E9"}));
}

TEST(TagScanner, GetParameterCases)
{
    const struct {
        const char *attributes;
        const char *name;
        const char *value;
    } cases[] = {
        {" TimeIn=\"00:00:01:000\" TimeOut=\"00:00:02:000\"", "TimeIn", "00:00:01:000"},
        {" TimeIn=\"00:00:01:000\" TimeOut=\"00:00:02:000\"", "timeout", "00:00:02:000"},
        // The name is found as a substring.
        {" TimeIn=\"00:00:01:000\"", "eI", "00:00:01:000"},
        // A single-quoted value only when no double quote follows the name.
        {" Id='a' Name='b'", "Name", "b"},
        {" Id='a' Name=\"b\"", "Id", "b"},
        // A single quote closes a double-quoted value only without another double quote.
        {" Id=\"a'", "Id", "a"},
        {" Id=\"a", "Id", ""},
        {" Id=a", "Id", ""},
        {" Id=\"a\"", "Size", ""},
        {"", "Id", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TitleExporterQV::GetParameter(QString::fromUtf8(c.attributes), QString::fromUtf8(c.name)),
                  QString::fromUtf8(c.value))
            << c.attributes << " / " << c.name;
}

} // namespace
