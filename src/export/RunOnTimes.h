#pragma once

#include <QList>
#include <QString>

#include <array>
#include <optional>

namespace ClockTime {
struct Reading;
}

// The titles of a reading whose times have a field past its range (frames
// reaching the file's labels a second, seconds or minutes reaching 60),
// which the reader read as running on into the next field: the first of
// each field, which the import names, once a field, in title order.
class RunOnTimes {
public:
    enum class Field { Frames, Ticks, Seconds, Minutes };
    struct Note {
        Field field = Field::Seconds;
        qsizetype title = 0; // its place among the file's titles, from 1
        QString line;        // its first line
        QString time;        // the time as the file gives it
        qint32 labels = 0;   // the file's labels a second, for frames; the ticks a second, for ticks
    };

    // Whether a title is noted for the field.
    bool noted(Field field) const;
    // Keeps the note where it is the first of its field.
    void note(const Note &note);
    // Notes each field of a clock time read (ClockTime::read) that ran on.
    void note(const ClockTime::Reading &time, qsizetype title, const QString &line, const QString &text);
    // The notes kept, in title order; one title's frames, ticks, seconds, minutes.
    QList<Note> notes() const;
    void clear();

private:
    std::array<std::optional<Note>, 4> first_;
};
