#pragma once

#include "titles/TitleTextControl.h"

class TitleListEditor;

// A title list held in a string: the text control of a title-list editor
// with no widget, for exporters, tools and jobs that run the list
// operations headless. Like the editor widget it tells its editor of every
// text change and then of the selection change, after an edit only when the
// edit moved the selection; a selection set to what it already is tells
// nothing. Without an editor it only holds the text.
//
// The text is kept as given (title lists use CR line ends). There is no
// picture: the control shows ten lines of 16 pixels from topLine(), every
// point lies at the caret, and focus goes nowhere.
class StringTitleControl : public TitleTextControl {
public:
    StringTitleControl() = default;
    explicit StringTitleControl(const QString &text) : text_(text) {}

    // Where the events go (not owned); none: nobody is told.
    void setEditor(TitleListEditor *editor) { editor_ = editor; }

    QString text() const override { return text_; }
    // Selects nothing at the start.
    void setText(const QString &text) override;
    int selStart() const override { return start_; }
    int selLength() const override { return length_; }
    void setSelection(int start, int length) override;
    void replaceSelection(const QString &text) override;
    void replaceRange(qsizetype position, qsizetype removed, const QString &text) override;
    int lineAt(int position) const override;
    int positionAt(int x, int y) const override;
    int topLine() const override { return top_; }
    void setTopLine(int line) override { top_ = line; }
    int heightPixels() const override { return 16 + 10 * 16; }
    int lineHeight() const override { return 16; }
    void takeFocus() override {}
    ChangedSpan takeChanged() override;

private:
    void replaceSelected(const QString &text);
    void textChanged(bool selectionMoved);

    TitleListEditor *editor_ = nullptr;
    QString text_;
    int start_ = 0;  // characters
    int length_ = 0; // characters
    int top_ = 0;
    ChangedSpan changed_ = ChangedSpan::everywhere();
};
