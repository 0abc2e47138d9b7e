#pragma once

#include "controls/CompletionWords.h"

#include <QString>

// The word completion of the find and replace fields: every prefix of every
// word of the title-list text completes to the rest of the last word that
// begins with it. Both fields of the find window share one dictionary.
class WordCompletion {
public:
    // A new dictionary built from text: ".", ",", ";", "-", "?", "!", ":" and
    // the line end separate words like the space does. Its prefixes ignore
    // letter case.
    static CompletionWords Readtext(const QString &text, const QString &lineEnd = QStringLiteral("\r"));

    // The field's text with every "\n" (backslash, n or N) made the line end.
    static QString EscapedText(const QString &text, const QString &lineEnd = QStringLiteral("\r"));

    // The dictionary this field offers from; none until one is read or handed over.
    bool hasDictionary() const { return hasDictionary_; }
    CompletionWords mydict() const { return mydict_; }
    void setMydict(const CompletionWords &dictionary);
    void readText(const QString &text, const QString &lineEnd = QStringLiteral("\r"));

    // A key pressed in the field: a backspace (8) suppresses the next completion.
    void keyDown(const QString &key);
    bool deletekey() const { return deletekey_; }

    // A change of the field's text: the completion to insert at the caret and
    // select, or "" for none. Only a caret at the end of the text with
    // nothing selected is completed, from the text after the last space.
    QString textChanged(const QString &text, qint32 selStart, qint32 selLength);

private:
    CompletionWords mydict_;
    bool hasDictionary_ = false;
    bool deletekey_ = false;
};
