#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// A dictionary file's bytes as the text its reader is given: a byte-order
// mark and what stands before the declaration (blanks, blank lines) are
// dropped, bytes that are not UTF-8 read as U+FFFD and the characters XML
// cannot carry go (or, when asked, stand as U+FFFD). Pieces of bytes come in and pieces of text go out, each
// cut after the last whole UTF-8 sequence, so that the pieces' text is the
// text of the whole and each byte is decoded once.
class DictionaryFileText {
public:
    enum class State { Head, NoDeclaration, Text };
    // What becomes of the characters XML cannot carry.
    enum class Unfit { Dropped, Marked };

    explicit DictionaryFileText(Unfit unfit = Unfit::Dropped) : unfit_(unfit) {}

    // "<?xml" must start within this many characters of the text.
    static constexpr int declarationReach = 80;

    // The text of the next bytes, as far as it can be told yet.
    QString take(QByteArrayView bytes);
    // The text of the bytes still held, at the file's end.
    QString rest();
    State state() const { return state_; }

private:
    void findDeclaration();
    QString decode(qsizetype end);

    QByteArray bytes_;
    State state_ = State::Head;
    Unfit unfit_;
};
