/*
 * Runs the parser into the two text targets and checks what they collect. RTFtext keeps the
 * characters and, beside them, a map with "I" for each italic character and "P" for each other
 * one; RTFTextTagged puts italic tags into the text itself. Both can then replay their text into
 * another target through Export. The last test reads whole fixture documents.
 */
#include "RecordingTarget.h"
#include "TestEnvironment.h"

#include "rtf/RTFTextTagged.h"
#include "rtf/RTFtext.h"
#include "rtf/RtfParser.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

RTFtext readText(const QByteArray &rtf)
{
    RtfParser parser;
    RTFtext target;
    parser.Parse(rtf, target);
    return target;
}

QString tagged(const QByteArray &rtf)
{
    RtfParser parser;
    RTFTextTagged target;
    parser.Parse(rtf, target);
    return target.Text();
}

QByteArray fixture(const char *name)
{
    QFile f(TestEnvironment::fixture(QStringLiteral("rtf/") + QLatin1String(name)));
    // ASSERT_TRUE cannot be used in a function that returns a value, so a file that does not open
    // is reported here and the caller goes on with empty data.
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    return f.readAll();
}

} // namespace

TEST(RTFtext, TextAndItalicMapStayAligned)
{
    struct Case { const char *rtf; const char16_t *text; const char *map; };
    // A line end takes the state in force when it is written: in the second case "\\par" comes
    // before "\\i0", so the map reads "IIIP". The map counts characters, not UTF-16 units: x, the
    // emoji and y are four units but three letters.
    const Case cases[] = {
        {"{\\rtf1 a{\\i b}c\\par d}", u"abc\rd", "PIPPP"},
        {"{\\rtf1\\i ab\\par\\i0 c}", u"ab\rc", "IIIP"},
        {"{\\rtf1 \\emdash\\i\\u233?}", u"\u2014\u00E9", "PI"},
        {"{\\rtf1\\mac \\i\\u233?}", u"\u00E9", "I"},
        {"{\\rtf1 x\\u55357?\\u56832?y}", u"x\U0001F600y", "PPP"},     // one letter per character
        {"{\\rtf1\\ansicpg932{\\i \\'82\\'a0}b}", u"\u3042b", "IP"},
        {"{\\rtf1{\\i ab}}}extra", u"ab", "II"},                         // ends abnormally
        {"{\\rtf1{\\i a\\'8", u"a\u0008", "II"},
        {"{\\rtf1}", u"", ""},
    };
    for (const Case &c : cases) {
        const RTFtext t = readText(c.rtf);
        EXPECT_EQ(t.text, QString::fromUtf16(c.text)) << c.rtf;
        EXPECT_EQ(t.italictext, QLatin1String(c.map)) << c.rtf;
    }
    RTFtext t;
    t.Preprocess();
    // An empty write must leave both strings alone, or the map would run ahead of the text.
    t.Write(QString());
    EXPECT_TRUE(t.text.isEmpty() && t.italictext.isEmpty());
}

TEST(RTFtext, ExportReplaysTheTextWithTheDefaultState)
{
    RTFtext t;
    t.text = QStringLiteral("x");
    RecordingTarget target;
    // Export works from the text alone, as the map is empty here. It sends one state and one
    // write, so italics are not passed on.
    t.Export(target);
    EXPECT_EQ(target.calls, QStringList({"Preprocess", "SetState", "Write:x", "Postprocess"}));
    EXPECT_FALSE(target.states[0].italic);
    EXPECT_EQ(target.states[0].font, QStringLiteral("System"));
    RecordingTarget refusing;
    refusing.accept = false;
    t.Export(refusing);
    // Once Preprocess is refused nothing more is sent, not even Postprocess.
    EXPECT_EQ(refusing.calls, QStringList({"Preprocess"}));
}

TEST(RTFTextTagged, TagsFallAtItalicChanges)
{
    EXPECT_EQ(tagged("{\\rtf1 a{\\i b}c}"), QStringLiteral("a<i>b</i>c"));
    EXPECT_EQ(tagged("{\\rtf1\\i ab}"), QStringLiteral("<i>ab</i>"));
    // The state change writes the tag, not the text after it, so an italic group without text
    // still leaves a pair.
    EXPECT_EQ(tagged("{\\rtf1{\\i}}"), QStringLiteral("<i></i>"));
    // A second "\\i" changes nothing and adds no tag. Italics still on at the end are closed
    // there.
    EXPECT_EQ(tagged("{\\rtf1\\i a\\i b\\par c}"), QStringLiteral("<i>ab\rc</i>"));
    RTFTextTagged t;
    t.Preprocess();
    t.Write(QStringLiteral("q"));
    RecordingTarget target;
    t.Export(target);
    EXPECT_EQ(target.calls, QStringList({"Preprocess", "SetState", "Write:q", "Postprocess"}));
}

TEST(RTFtext, DocumentsFromOtherWriters)
{
    const RTFtext pandoc = readText(fixture("pandoc.rtf"));
    const QString expected = QStringLiteral(
        "Plain line with italic words inside.\r"
        "Caf\u00E9 d\u00E9j\u00E0 vu \u2014 na\u00EFve \u201Cquotes\u201D.\r"
        "\u041F\u0440\u0438\u0432\u0435\u0442, \u043C\u0438\u0440!\r"
        "Greek: \u03B1\u03B2\u03B3, CJK: \u6F22\u5B57, emoji: \U0001F600.\r");
    EXPECT_EQ(pandoc.text.toStdString(), expected.toStdString());
    ASSERT_EQ(pandoc.italictext.size(), pandoc.text.size() - 1); // the emoji is one character
    // Positions in the map are code points, so the text is converted to UCS-4 first. Indexing the
    // UTF-16 string would put the map one place off after each surrogate pair.
    auto italicPart = [](const RTFtext &t) {
        QString out;
        const QList<uint> chars = t.text.toUcs4();
        for (int i = 0; i < chars.size(); ++i)
            if (t.italictext.at(i) == QLatin1Char('I'))
                out += QString::fromUcs4(reinterpret_cast<const char32_t *>(&chars[i]), 1);
        return out;
    };
    // The two italic stretches come from different lines; they touch here because only italic
    // characters are collected.
    EXPECT_EQ(italicPart(pandoc), QStringLiteral("italic words\u043C\u0438\u0440"));

    const RTFtext word = readText(fixture("wordlike.rtf"));
    EXPECT_EQ(word.text.toStdString(), QStringLiteral("\u041F\u0440\u0438\u0432\u0435\u0442\r"
                                        "\u043A\u0443\u0440\u0441\u0438\u0432, \u201Cquoted\u201D and  done\r"
                                        "red \u0416 text\rend").toStdString());
    EXPECT_EQ(italicPart(word), QStringLiteral("\u043A\u0443\u0440\u0441\u0438\u0432"));
}
