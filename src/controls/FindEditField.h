#pragma once

#include "controls/WordCompletion.h"
#include "shell/MenuTarget.h"

#include <QLineEdit>

// The one-line field of the find window. While the user types at the end of
// the text it offers the rest of the word from the document's words: the
// missing characters are inserted after the caret and selected, so the next
// character types over them and a backspace removes them. Every change of
// the text, by the user or by code, ends with TextChangeEvent. While it has
// the focus it serves the Edit menu's Select All, Cut, Copy, Paste and Clear.
class FindEditField : public QLineEdit, public MenuTarget {
    Q_OBJECT

public:
    explicit FindEditField(QWidget *parent = nullptr);

    // The completion dictionary; none until Readtext or setMydict. Two fields
    // handed the same dictionary share one object.
    bool hasDictionary() const { return completion_.hasDictionary(); }
    CompletionWords mydict() const { return completion_.mydict(); }
    void setMydict(const CompletionWords &dictionary) { completion_.setMydict(dictionary); }
    // Set by a backspace; the next change clears it and completes nothing.
    bool deletekey() const { return completion_.deletekey(); }

    // A new dictionary from a title-list text.
    void Readtext(const QString &text);
    // The text with every "\n" made the title-list line end.
    QString EscapedText() const;

    // MenuTarget: the Edit items the field serves while focused.
    void Event_EnableMenuItems() override;
    bool _EditSelectAll_Action();

signals:
    // After every change of the text, once any completion stands in it.
    void TextChangeEvent();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void Event_TextChange();

    WordCompletion completion_;
};
