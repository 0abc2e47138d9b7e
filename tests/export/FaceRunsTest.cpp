#include "export/FaceRuns.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using FaceRuns::Faces;

// The runs written as text, each face's run between its marks: /italic/,
// *bold*, _underlined_.
QString shown(const QList<FaceRuns::Run> &runs)
{
    QString text;
    for (const FaceRuns::Run &run : runs) {
        QString marks;
        if (run.faces.bold)
            marks += u'*';
        if (run.faces.italic)
            marks += u'/';
        if (run.faces.underline)
            marks += u'_';
        QString closing = marks;
        std::reverse(closing.begin(), closing.end());
        text += marks + run.text + closing;
    }
    return text;
}

TEST(FaceRuns, ItalicsAloneSwitchAndCarryOverLines)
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
        Faces open;
        open.italic = c.italicBefore;
        EXPECT_EQ(shown(FaceRuns::of(QString::fromUtf8(c.line), open, FaceRuns::italicOnly)), QString::fromUtf8(c.runs))
            << c.line;
        EXPECT_EQ(open.italic, c.italicAfter) << c.line;
    }
}

TEST(FaceRuns, EveryFaceSplitsRunsAndCarries)
{
    const struct {
        const char *line;
        Faces before;
        const char *runs;
        Faces after;
    } cases[] = {
        {"This is <i>really</i> inline.", {}, "This is /really/ inline.", {}},
        {"<b>bold</b> <u>under</u>", {}, "*bold* _under_", {}},
        {"<i>a<b>b</b>c</i>", {}, "/a/*/b/*/c/", {}},
        {"<B>open", {}, "*open*", {true, false, false}},
        {"still</u> on", {false, true, true}, "/_still_// on/", {false, true, false}},
    };
    for (const auto &c : cases) {
        Faces open = c.before;
        EXPECT_EQ(shown(FaceRuns::of(QString::fromUtf8(c.line), open)), QString::fromUtf8(c.runs)) << c.line;
        EXPECT_EQ(open, c.after) << c.line;
    }
}

} // namespace
