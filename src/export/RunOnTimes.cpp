/*
 * Keeps one note per field in an array indexed by the field's value and returns the notes sorted
 * by title.
 */
#include "export/RunOnTimes.h"

#include "timecode/ClockTime.h"

#include <algorithm>

bool RunOnTimes::noted(Field field) const
{
    return first_[size_t(field)].has_value();
}

void RunOnTimes::note(const Note &note)
{
    // The first call wins, whatever its title number, so titles have to be noted in file order.
    std::optional<Note> &first = first_[size_t(note.field)];
    if (!first)
        first = note;
}

void RunOnTimes::note(const ClockTime::Reading &time, qsizetype title, const QString &line, const QString &text)
{
    if (time.secondsRanOn)
        note({.field = Field::Seconds, .title = title, .line = line, .time = text, .labels = 0});
    if (time.minutesRanOn)
        note({.field = Field::Minutes, .title = title, .line = line, .time = text, .labels = 0});
}

QList<RunOnTimes::Note> RunOnTimes::notes() const
{
    QList<Note> notes;
    for (const std::optional<Note> &first : first_) {
        if (first)
            notes << *first;
    }
    // Stability keeps the array's field order within one title: seconds before minutes.
    std::stable_sort(notes.begin(), notes.end(), [](const Note &a, const Note &b) { return a.title < b.title; });
    return notes;
}

void RunOnTimes::clear()
{
    first_.fill(std::nullopt);
}
