#include "export/FaceRuns.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

namespace {

using FaceRuns::Faces;

// The runs of line written as text, each run (the pieces of one face that
// follow each other) between its face's marks: /italic/, *bold*, _underlined_.
QString shown(const QString &line, Faces &open, Faces marked)
{
    QString text;
    QString closing;
    std::optional<Faces> run;
    FaceRuns::forEachPiece(line, open, marked, [&](QStringView piece, Faces faces) {
        if (run != faces) {
            QString marks;
            if (faces.bold)
                marks += u'*';
            if (faces.italic)
                marks += u'/';
            if (faces.underline)
                marks += u'_';
            text += closing + marks;
            closing = marks;
            std::reverse(closing.begin(), closing.end());
            run = faces;
        }
        text += piece;
    });
    return text + closing;
}

// Tags switch their face on and off in any letter case, a face goes on over
// the line's end, and only the faces marked split runs and show in them.
TEST(FaceRuns, TagsSwitchFacesAndCarryOverLines)
{
    const Faces italic = FaceRuns::italicOnly;
    const struct {
        const char *line;
        Faces marked;
        Faces before;
        const char *runs;
        Faces after;
    } cases[] = {
        {"plain", italic, {}, "plain", {}},
        {"a <i>b</i> c", italic, {}, "a /b/ c", {}},
        {"<I>open", italic, {}, "/open/", italic},
        {"still</i> not", italic, italic, "/still/ not", {}},
        {"<b>bold</b> <u>under</u>", italic, {}, "bold under", {}}, // the faces not marked dropped
        {"<i></i>", italic, {}, "", {}},                          // no empty run
        {"<i>a<b>b</b>c</i>", italic, {}, "/abc/", {}},           // runs of one face joined
        {"</i>x<i><i>y", italic, {}, "x/y/", italic},
        {"This is <i>really</i> inline.", FaceRuns::every, {}, "This is /really/ inline.", {}},
        {"<b>bold</b> <u>under</u>", FaceRuns::every, {}, "*bold* _under_", {}},
        {"<i>a<b>b</b>c</i>", FaceRuns::every, {}, "/a/*/b/*/c/", {}},
        {"<B>open", FaceRuns::every, {}, "*open*", {true, false, false}},
        {"still</u> on", FaceRuns::every, {false, true, true}, "/_still_// on/", italic},
        {"a<#>b <#<i>>c", italic, {}, "ab <#/>c/", italic},       // the renderer's separator dropped
    };
    for (const auto &c : cases) {
        Faces open = c.before;
        EXPECT_EQ(shown(QString::fromUtf8(c.line), open, c.marked), QString::fromUtf8(c.runs)) << c.line;
        EXPECT_TRUE(open == c.after) << c.line;
    }
}

} // namespace
