#pragma once

#include "titles/SoftBreaks.h"
#include "titles/TitleTextControl.h"

#include <functional>
#include <optional>

class QPlainTextEdit;
class QTextBlock;
class QTextCursor;

// A QPlainTextEdit as the editor logic's text control. Every line end is
// one paragraph break of the widget and back, CR and LF alike, so lengths and
// offsets stay as the logic counts them; the raw text keeps no-break spaces.
// Positions are converted between characters and the widget's UTF-16 units.
// A long line is shown in pieces, each a paragraph of the widget: a block
// marked as continuing the line before it (BlockRecord) follows the break
// that is no part of the text. The marks are the one record of the breaks:
// after every change of the widget those of the blocks it touched, as Qt
// tells of it, are derived from what it did, and SoftBreaks indexes them.
class PlainTextControl : public TitleTextControl {
public:
    explicit PlainTextControl(QPlainTextEdit &edit);

    // The widget's document changed at a position: the marks and breaks of
    // the blocks it touched are read again, and the cached text follows.
    // False when the text did not change: only the pieces of a long line
    // did, or an input method told of a paragraph it left as it was.
    bool contentsChange(int position, int removed, int added);

    // The widget is about to be given text whole, by setText or a fill:
    // returns its widget form, long lines in pieces. The widget's changes
    // are not followed until wholeGiven().
    QString giveWhole(const QString &text);
    void wholeGiven();
    // While a text is being given whole the widget's changes are not read:
    // whoever processes them waits for the text to be whole.
    bool givingWhole() const { return givingWhole_; }
    // Runs once a text set by setText is in place, to process the change
    // that waited for it.
    void setWholeSet(std::function<void()> step) { wholeSet_ = std::move(step); }

    // Cuts again the pieces edits made overlong, and takes out a break
    // that an edit left beside an empty paragraph or where no piece may
    // end (SoftBreaks::breaksAt); the text stays as it is. Edits through
    // this control do it at once; those the widget makes itself wait for a
    // call.
    void piece();
    bool pieceDue() const { return touched_.has_value(); }
    const SoftBreaks &breaks() const { return breaks_; }

    QString text() const override;
    int length() const override;
    void setText(const QString &text) override;
    int selStart() const override;
    int selLength() const override;
    void setSelection(int start, int length) override;
    void replaceSelection(const QString &text) override;
    void replaceRange(qsizetype position, qsizetype removed, const QString &text) override;
    int characterPosition(qsizetype unit) const override { return toCharacters(int(unit)); }
    int lineAt(int position) const override;
    int positionAt(int x, int y) const override;
    int topLine() const override;
    void setTopLine(int line) override;
    int heightPixels() const override;
    int lineHeight() const override;
    void takeFocus() override;
    bool composing() const override;
    ChangedSpan takeChanged() override;

private:
    int toCharacters(int utf16) const;
    int toUtf16(int characters) const;
    // Between character positions and the widget's.
    int fromWidget(int position) const;
    int toWidget(int characters) const;
    // The marks of the blocks a change of `count` units at a widget
    // position touched, and the breaks among them, into breaks_.
    void remark(qsizetype from, qsizetype count);
    // The text of `count` widget units from a widget position in the
    // editor's form: the breaks left out, line ends as CR.
    QString textIn(qsizetype from, qsizetype count) const;
    // The breaks among `count` units from a widget position, as the blocks
    // mark them, into breaks_; all of them when the blocks are read whole.
    void readBreaks(qsizetype from, qsizetype count);
    void readAllBreaks();
    // Takes out the break before a block, joining it to the one before
    // (true), or cuts it, as piece() finds due.
    bool settle(QTextCursor &cursor, const QTextBlock &block);
    // Text indices an edit touched, for piece().
    void touch(qsizetype from, qsizetype to, qsizetype moved);

    QPlainTextEdit &edit_;
    SoftBreaks breaks_;
    qsizetype widgetSize_; // the widget's text after the last change it told of
    bool givingWhole_ = false;
    std::function<void()> wholeSet_;
    bool piecing_ = false;
    struct Span {
        qsizetype from;
        qsizetype to;
    };
    std::optional<Span> touched_;

    mutable QString text_;
    mutable bool valid_ = false;
    mutable bool wide_ = false; // the text holds characters beyond UTF-16's single units
    ChangedSpan changed_ = ChangedSpan::everywhere();
};
