/*
 * Feeds an RtfEditField as a reader of RTF would, with SetState and Write calls between Preprocess
 * and Postprocess, then examines the document it built. The same field is also a source: Export
 * replays its content into another target, here a RecordingTarget whose list of calls shows the
 * order and the grouping. States are set before the text they apply to, and what GetState returns
 * depends on the text cursor.
 */
#include "RecordingTarget.h"

#include "platform/RecordingProgress.h"
#include "rtf/RtfEditField.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// The format of the character at position pos (from 0).
QTextCharFormat formatAt(RtfEditField &field, int pos)
{
    QTextCursor c(field.document());
    // A cursor reports the format of the character before it, so the one at pos is read from pos +
    // 1.
    c.setPosition(pos + 1);
    return c.charFormat();
}

class RtfEditFieldTest : public ::testing::Test {
protected:
    QWidget window;
    // Owned by the window as its child, so no test deletes it.
    RtfEditField *field = new RtfEditField(&window);
    void SetUp() override
    {
        window.resize(300, 200);
        field->setGeometry(0, 20, 300, 100);
    }
};

} // namespace

TEST_F(RtfEditFieldTest, ShowsWrittenTextWithItsStyles)
{
    ASSERT_TRUE(field->Preprocess());
    // While being filled, the field is parked one pixel beyond the window's height of 200, out of
    // sight; Postprocess brings it back to 20.
    EXPECT_EQ(field->y(), 201);
    field->Write(QStringLiteral("a"));
    field->Write(QStringLiteral("b"));
    RtfState italic;
    italic.italic = true;
    field->SetState(italic);
    field->Write(QStringLiteral("c"));
    field->Write(QStringLiteral("d"));
    ASSERT_TRUE(field->Postprocess());
    EXPECT_EQ(field->y(), 20);
    EXPECT_EQ(field->toPlainText(), QStringLiteral("abcd"));
    EXPECT_FALSE(formatAt(*field, 1).fontItalic());
    EXPECT_TRUE(formatAt(*field, 2).fontItalic());
    EXPECT_TRUE(formatAt(*field, 3).fontItalic());
    EXPECT_EQ(field->textCursor().position(), 0);
}

TEST_F(RtfEditFieldTest, CapitalsAndSmallCapitals)
{
    field->Preprocess();
    RtfState small;
    small.smallcapitals = true;
    small.textsize = 12;
    field->SetState(small);
    field->Write(QStringLiteral("Ab1"));
    RtfState caps;
    caps.capitals = true;
    field->SetState(caps);
    field->Write(QStringLiteral("ab"));
    field->Postprocess();
    // Small capitals turn "b" into a capital of size 10, while "A" and the digit keep the full 12.
    // Plain capitals change only the letters.
    EXPECT_EQ(field->toPlainText(), QStringLiteral("AB1AB"));
    EXPECT_EQ(formatAt(*field, 0).fontPointSize(), 12);
    EXPECT_EQ(formatAt(*field, 1).fontPointSize(), 10);
    EXPECT_EQ(formatAt(*field, 2).fontPointSize(), 12);
}

TEST_F(RtfEditFieldTest, StatesReadBack)
{
    field->Preprocess();
    RtfState s;
    s.alignment = 4;
    s.expanded = 0.5;
    s.bold = s.outline = s.shadow = true;
    s.textsize = 14;
    s.font = QStringLiteral("Courier");
    s.foregroundcolor = Color::rgb(200, 10, 20);
    field->SetState(s);
    field->Write(QStringLiteral("x"));
    field->Postprocess();
    // Postprocess leaves the cursor at the start, so it is moved behind the "x" to read that
    // character's state.
    field->moveCursor(QTextCursor::End);
    const RtfState back = field->GetState();
    // Not every value comes back as it was set: alignment 4 is read as 1 and an expansion of 0.5
    // as 3.
    EXPECT_EQ(back.alignment, 1);
    EXPECT_EQ(back.expanded, 3);
    EXPECT_TRUE(back.bold && back.outline && back.shadow);
    EXPECT_FALSE(back.italic);
    EXPECT_EQ(back.textsize, 14);
    EXPECT_EQ(back.font, QStringLiteral("Courier"));
    EXPECT_EQ(back.foregroundcolor, Color::rgb(200, 10, 20));
    EXPECT_FALSE(field->StyleChanged(back));
    RtfState justified = back;
    justified.alignment = 4;
    // Since the field reads 4 back as 1, a state that asks for 4 must not count as a change.
    EXPECT_FALSE(field->StyleChanged(justified));
    RtfState other = back;
    other.italic = true;
    EXPECT_TRUE(field->StyleChanged(other));
}

TEST_F(RtfEditFieldTest, ExportsOneCharacterPerWrite)
{
    field->Preprocess();
    field->SetState(RtfState());
    field->Write(QStringLiteral("ab"));
    RtfState bold;
    bold.bold = true;
    field->SetState(bold);
    field->Write(QStringLiteral("c"));
    field->Postprocess();
    // Keep every write apart to see one character per call.
    struct Apart : RecordingTarget {
        void Write(const QString &s) override { calls << QStringLiteral("Write:") + s; }
    } apart;
    field->Export(apart);
    // A state is sent before the first character and then only where the style changes, so "b"
    // follows "a" without one.
    EXPECT_EQ(apart.calls, QStringList({"Preprocess", "SetState", "Write:a", "Write:b", "SetState",
                                        "Write:c", "Postprocess"}));
    EXPECT_FALSE(apart.states[0].bold);
    EXPECT_TRUE(apart.states[1].bold);

    RtfEditField empty;
    Apart e;
    empty.Export(e);
    // An empty field still sends one state and one empty write.
    EXPECT_EQ(e.calls, QStringList({"Preprocess", "SetState", "Write:", "Postprocess"}));
    RecordingTarget refusing;
    refusing.accept = false;
    field->Export(refusing);
    // A target that refuses in Preprocess gets nothing more, not even Postprocess.
    EXPECT_EQ(refusing.calls, QStringList({"Preprocess"}));
}

TEST_F(RtfEditFieldTest, ExportOfLinesAndProgress)
{
    field->Preprocess();
    field->SetState(RtfState());
    field->Write(QStringLiteral("a\rb"));
    field->Postprocess();
    RecordingTarget lines;
    field->Export(lines);
    // The carriage return becomes a line break in the field and is exported as a carriage return
    // again.
    EXPECT_EQ(lines.text(), QStringLiteral("a\rb"));

    field->setPlainText(QString(1000, QLatin1Char('x')));
    RecordingProgress progress;
    field->progress = &progress;
    RecordingTarget t;
    field->Export(t);
    // A thousand characters give ten reports, from 10 up to 100, rather than one for each
    // character.
    ASSERT_EQ(progress.reports().size(), 10);
    EXPECT_EQ(progress.reports().first().value, 10);
    EXPECT_EQ(progress.reports().last().value, 100);
}
