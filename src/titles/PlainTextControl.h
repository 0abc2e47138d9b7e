#pragma once

#include "titles/TitleTextControl.h"

class QPlainTextEdit;

// A QPlainTextEdit as the editor logic's text control. Every line end is
// one paragraph break of the widget and back, CR and LF alike, so lengths and
// offsets stay as the logic counts them; the raw text keeps no-break spaces.
// Positions are converted between characters and the widget's UTF-16 units.
class PlainTextControl : public TitleTextControl {
public:
    explicit PlainTextControl(QPlainTextEdit &edit);

    // The widget's document changed at a position: the cached text follows
    // small edits and is read again after large ones.
    void contentsChange(int position, int removed, int added);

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
    ChangedSpan takeChanged() override;

    // The widget's form of a text: line ends as paragraph breaks.
    static QString widgetForm(const QString &text);

private:
    int toCharacters(int utf16) const;
    int toUtf16(int characters) const;

    QPlainTextEdit &edit_;
    // Largest edit the cache takes over character by character.
    static constexpr int maxIncrement = 256;

    // The edit replaceRange is making: the cache takes it over from the
    // text given, however long.
    struct Edit {
        qsizetype position;
        qsizetype removed;
        const QString &text;
    };
    const Edit *making_ = nullptr;

    mutable QString text_;
    mutable bool valid_ = false;
    mutable bool wide_ = false; // the text holds characters beyond UTF-16's single units
    ChangedSpan changed_ = ChangedSpan::everywhere();
};
