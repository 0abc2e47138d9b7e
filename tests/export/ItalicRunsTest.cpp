#include "export/ItalicRuns.h"

#include <gtest/gtest.h>

namespace {

// The runs written as text, each italic one between slashes.
QString shown(const QList<ItalicRuns::Run> &runs)
{
    QString text;
    for (const ItalicRuns::Run &run : runs)
        text += run.italic ? u'/' + run.text + u'/' : run.text;
    return text;
}

TEST(ItalicRuns, TagsSwitchAndCarryOverLines)
{
    const struct {
        const char *line;
        bool italicBefore;
        const char *runs;
        bool italicAfter;
    } cases[] = {
        {"plain", false, "plain", false},
        {"a <i>b</i> c", false, "a /b/ c", false},
        {"<I>open", false, "/open/", true},                 // the tags in any letter case
        {"still</i> not", true, "/still/ not", false},      // carried in from the line before
        {"<b>bold</b> <u>under</u>", false, "bold under", false}, // the other faces dropped
        {"<i></i>", false, "", false},                      // no empty run
        {"<i>a<b>b</b>c</i>", false, "/abc/", false},       // runs of one face joined
        {"</i>x<i><i>y", false, "x/y/", true},
    };
    for (const auto &c : cases) {
        bool italic = c.italicBefore;
        EXPECT_EQ(shown(ItalicRuns::of(QString::fromUtf8(c.line), italic)), QString::fromUtf8(c.runs)) << c.line;
        EXPECT_EQ(italic, c.italicAfter) << c.line;
    }
}

} // namespace
