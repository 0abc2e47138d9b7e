#pragma once

#include "shell/MenuTarget.h"
#include "titles/PlainTextControl.h"
#include "titles/TitleListEditor.h"

#include <QPlainTextEdit>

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

    // The text size of the whole list, in points.
    void setTextSize(int points);

    // MenuTarget: the editor's items while it has the focus.
    void Event_EnableMenuItems() override;

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void contentsChanged(int position, int removed, int added);
    void textChangedByWidget();
    void selectionMaybeChanged();
    // Delivers a selection change when the selection differs from the last
    // one delivered.
    void deliverSelection();
    // Runs a handler so that no failure leaves it.
    static void guard(const char *place, const std::function<void()> &handler);

    PlainTextControl control_;
    bool textPending_ = false;
    int deliveredStart_ = -1;
    int deliveredLength_ = -1;
};
