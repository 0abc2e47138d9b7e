#pragma once

#include "shell/MenuTarget.h"
#include "titles/PlainTextControl.h"
#include "titles/TitleListEditor.h"

#include <QPlainTextEdit>
#include <QTimer>

#include <functional>
#include <vector>

class TitleListFill;

// The title-list editor control: a plain-text widget whose text is the
// document's title list, with the editor's logic (TitleListEditor) on its
// surface. The widget's own undo is off (the editor keeps its own history);
// its text and selection changes reach the logic in order, the text change
// first, and no exception leaves a handler.
//
// Names shared with QPlainTextEdit: undo() and redo() are the editor's.
// While it has the keyboard focus it serves the Edit menu's Undo, Redo,
// Select All and Select Title itself.
class EditTitle : public QPlainTextEdit, public TitleListEditor, public MenuTarget {
    Q_OBJECT

public:
    explicit EditTitle(QWidget *parent = nullptr);

    using TitleListEditor::redo;
    using TitleListEditor::undo;

    // The title-list text as the editor's logic sees it (CR line ends,
    // positions in characters).
    TitleTextControl &textControl() { return control_; }
    const TitleTextControl &textControl() const { return control_; }

    // Sets the list: a long one a slice at a time from the event loop
    // (TitleListFill), processed once it is whole as setting it at once
    // would process it; a short one at once.
    void fillText(const QString &text);
    // True while a long list is being filled.
    bool isFilling() const { return fill_ != nullptr; }
    // Runs step once the list is whole: at once, or after the fill ends.
    void whenFilled(const std::function<void()> &step);

    // The text size of the whole list, in points.
    void setTextSize(int points);

    // MenuTarget: the editor's items while it has the focus.
    void Event_EnableMenuItems() override;

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    // A selection across the pieces of a long line copies the line's text.
    QMimeData *createMimeDataFromSelection() const override;
    // Every paste and drop: a tab is a line end, a control character left
    // out, whatever the text replaces.
    void insertFromMimeData(const QMimeData *source) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

    void selectionRestored() override;

private:
    void contentsChanged(int position, int removed, int added);
    // Hands a key on to the widget as if a long line's pieces were one
    // paragraph: Backspace and Delete reach the character beyond a break
    // between pieces, a move by a character does not stop on both sides of
    // one, and a move or deletion by a word goes as far as in one paragraph.
    void keyAcrossPieces(QKeyEvent *event);
    // Makes a move or deletion by a word in a line in pieces; false for any
    // other key, and where the widget's own is the same.
    bool wordAcrossPieces(QKeyEvent *event);
    // Makes a move or selection by a page: as many lines as the view shows,
    // by the layout's lines, the view scrolled with it. Qt's own page move
    // may put the caret outside the text or never end beside long emoji
    // sequences joined by zero-width joiners. False for any other key.
    bool pageAcrossLines(QKeyEvent *event);
    // Makes a deletion (Delete, a deletion by a word, a character typed in
    // overwrite mode) that the widget would end inside a character or a
    // grapheme cluster reach the cluster's edge; false where the widget's
    // own deletion takes whole ones.
    bool deleteToClusterEdge(QKeyEvent *event);
    // Where a caret the widget put at a position, moving forward or back,
    // stands: carried on to the edge of a character or grapheme cluster the
    // widget's layout would stop it inside (SoftBreaks::caretStop).
    int caretStop(int position, bool forward) const;
    // A click or a drag that the widget's layout put inside a character or
    // a cluster puts the caret at its nearer edge on the line of the point.
    void caretToClickedEdge(const QPointF &point);
    // Moves the caret from where the cursor has it by lines of the layout,
    // down or up, keeping the anchor when selecting: as many as fit in the
    // view for a page (to the text's end or start when no line is left), one
    // otherwise; each step a line, so the move ends whatever the lines hold.
    void moveByLines(QTextCursor cursor, bool down, bool select, bool page);
    void textChangedByWidget();
    void selectionMaybeChanged();
    // Delivers a selection change when the selection differs from the last
    // one delivered.
    void deliverSelection();
    // Runs a handler so that no failure leaves it.
    static void guard(const char *place, const std::function<void()> &handler);

    // The end of a fill: the text change and the selection change of the
    // whole list, then the steps that waited for it.
    void filled();

    PlainTextControl control_;
    // Cuts the pieces the widget's own edits made overlong, once they are done.
    QTimer pieceTimer_;
    TitleListFill *fill_ = nullptr;
    std::vector<std::function<void()>> whenFilled_;
    bool textPending_ = false;
    int deliveredStart_ = -1;
    int deliveredLength_ = -1;
};
