#pragma once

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
class EditTitle : public QPlainTextEdit, public TitleListEditor {
    Q_OBJECT

public:
    explicit EditTitle(QWidget *parent = nullptr);

    using TitleListEditor::redo;
    using TitleListEditor::undo;

protected:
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
