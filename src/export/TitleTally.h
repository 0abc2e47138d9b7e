#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The titles an export left out or changed for one reason, named in one
// warning once its walk is done: a message for one title and one for more,
// "^1" the titles (TitleNumbers::named), "^2" on what the caller adds.
class TitleTally {
public:
    struct Message {
        const char *key;
        const char *english;
    };
    TitleTally(Message one, Message many);

    // Timed titles without text, left out by a format whose every title holds text.
    static TitleTally textlessLeftOut();
    // Titles whose text was cut to the most characters a title holds.
    static TitleTally textCut();
    // Titles whose text the format would read as its own marks, written
    // otherwise; "^2" what was written in their place.
    static TitleTally textChanged();

    // A title by its number from 1; a title counted before is not again.
    void add(qint32 number);
    bool isEmpty() const { return numbers_.isEmpty(); }
    void clear() { numbers_.clear(); }
    // The warning, empty for no title.
    QString message(const QStringList &more = {}) const;

private:
    Message one_;
    Message many_;
    QList<qint32> numbers_;
};
