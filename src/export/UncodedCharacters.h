#pragma once

#include <QList>
#include <QSet>
#include <QString>

class TitleSequence;

// The characters an export could not write in its file's encoding or code
// table, gathered while it writes, so that the user is told once, after the
// file is made, how much of the text did not come through.
class UncodedCharacters {
public:
    void add(char32_t character);
    void add(const QList<char32_t> &characters);
    void clear();
    bool isEmpty() const { return count_ == 0; }
    qint64 count() const { return count_; }
    // The distinct characters gathered.
    const QSet<char32_t> &characters() const { return characters_; }

    // Whether text holds one of the characters gathered.
    bool isIn(const QString &text) const;

    // "3 characters in 2 titles (the first is title 5)", counting the titles
    // whose text holds a gathered character; "" when nothing was gathered.
    QString summary(const TitleSequence &titles) const;

private:
    QSet<char32_t> characters_;
    qint64 count_ = 0;
};
