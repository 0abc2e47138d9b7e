#include "EditTitleWidget.h"

#include "titles/SoftBreaks.h"

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>

// A table pasted or dropped into the title list gives a line end for each
// tab and leaves its control characters out, whatever it replaces: a
// caret, part of a line, whole lines, the whole list, or a stretch across
// the break between two pieces of a long line.
namespace {

const QString table = QString("x") + QChar(1) + "y\tz";
const QString list = QStringLiteral("ab\rcd\ref");
const QString heading = QStringLiteral("/tc 00:00:01:00 00:00:02:00\r");
const QString longList = heading + QString(5000, u'a') + "\rend";
const qsizetype edge = heading.size() + SoftBreaks::piece; // the first break of the long line

struct Paste {
    const char *name;
    QString text;
    qsizetype from, to; // the selection, as text indices; to < 0 selects all
    QString clipboard;
    QString made;
};

const Paste pastes[] = {
    {"AtTheCaret", list, 1, 1, table, "axy\rzb\rcd\ref"},
    {"OverPartOfALine", list, 1, 2, table, "axy\rz\rcd\ref"},
    {"OverAWholeLine", list, 0, 2, table, "xy\rz\rcd\ref"},
    {"OverAWholeLineAndItsLineEnd", list, 0, 3, table, "xy\rzcd\ref"},
    {"OverTwoWholeLines", list, 0, 5, table, "xy\rz\ref"},
    {"OverTheWholeList", list, 0, -1, table, "xy\rz"},
    {"AcrossTheBreakBetweenPieces", longList, edge - 2, edge + 2, table,
     QString(longList).replace(edge - 2, 4, "xy\rz")},
    // A line of the table that holds nothing else goes with its line end
    // where it stands alone, and leaves its line end where it goes on a
    // line of the list; CR LF is one line end.
    {"ALineOfControlCharactersOverTwoWholeLines", list, 0, 5, QString("p\r\n") + QChar(2) + QChar(0x1b) + "\r\nq\tr",
     "p\rq\rr\ref"},
    {"ALineOfControlCharactersAfterText", list, 1, 1, QString(QChar(2)) + "\rq", "a\rqb\rcd\ref"},
    {"ALineOfControlCharactersOnAnEmptyLine", "ab\r\rcd", 3, 3, QString(QChar(2)) + "\rq\tr", "ab\rq\rr\rcd"},
};

struct EditTitlePasting : ShownEditTitle {
    PlainTextControl &control() { return dynamic_cast<PlainTextControl &>(edit.textControl()); }

    void load(const Paste &row)
    {
        edit.fillText(row.text);
        edit.resetundo();
        QApplication::processEvents();
        if (row.to < 0)
            edit.selectAll();
        else
            control().setSelection(int(row.from), int(row.to - row.from));
    }

    // The paste made the text, one step that Undo takes back.
    void expectMade(const Paste &row, const std::string &how)
    {
        QApplication::processEvents();
        EXPECT_TRUE(control().text() == row.made) << how << ": " << control().text().left(40).toStdString();
        EXPECT_TRUE(widgetText(edit) == row.made) << how;
        edit.undo();
        EXPECT_TRUE(control().text() == row.text) << how << " undone";
    }
};

class EditTitlePaste : public ::testing::TestWithParam<Paste>, public EditTitlePasting {};

void PrintTo(const Paste &row, std::ostream *out)
{
    *out << row.name;
}

TEST_P(EditTitlePaste, TheKeyAndTheMenuPasteATableAsLines)
{
    const Paste &row = GetParam();
    QApplication::clipboard()->setText(row.clipboard);
    load(row);
    QKeyEvent key(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
    QApplication::sendEvent(&edit, &key);
    expectMade(row, "Ctrl+V");
    load(row);
    ASSERT_TRUE(edit.runMenuHandler(QStringLiteral("EditPaste"), 0));
    expectMade(row, "Edit > Paste");
}

INSTANTIATE_TEST_SUITE_P(Rows, EditTitlePaste, ::testing::ValuesIn(pastes),
                         [](const ::testing::TestParamInfo<Paste> &info) { return std::string(info.param.name); });

// A drop goes the same way where it lands: the rows at a caret, dropped there.
TEST(EditTitlePasteDrop, ADropGoesAsAPasteAtTheCaret)
{
    for (const Paste &row : pastes) {
        if (row.from != row.to)
            continue;
        SCOPED_TRACE(row.name);
        EditTitlePasting t;
        t.load(row);
        const QPoint point = t.edit.cursorRect().center();
        QMimeData data;
        data.setText(row.clipboard);
        QDragEnterEvent enter(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(t.edit.viewport(), &enter);
        QDropEvent drop(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(t.edit.viewport(), &drop);
        t.expectMade(row, "dropped");
    }
}

} // namespace
