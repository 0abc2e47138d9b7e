#pragma once

#include "export/RunOnTimes.h"
#include "export/UnreadableTime.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class TimeCodeOld;
class cTitle;
class cTitleList;

// The titles of a conversion whose times cannot be used as they stand: a
// time the reader could not read (cTitle::unreadabletime) or one without a
// digit ("--:--", a point not set: cTitle::unsetpoint, or a point as it
// stands), or an out point before the in point. The user is told; the
// conversion drops the titles whose reader could not read a time and keeps
// the others as the file gives them, one whose point is not set untimed.
namespace UnusableTimes {

// The time of the title that cannot be read, as the file gives it (the
// time a tally names it for); none when both can.
std::optional<QString> unreadableTime(const cTitle &title);

// The first text line of a title (no command line) as a message quotes it,
// cut where it runs long.
QString quoted(const cTitle &title);
QString quoted(const QString &line);

// What the user is told of `count` titles of the file named documentname
// that were skipped because their times could not be read.
QString skipped(const QString &documentname, qsizetype count);

// What the user is told of the titles a reader skipped, read from the file
// named documentname, and of those it kept (`list`, the title-list text it
// read) that end before they begin: how many and the first of them in the
// file, with why, in one message, as a converter's tally tells them;
// nothing when there are none. The points are compared as the frames they
// stand for at tc's rate, their fields run on.
QStringList skipped(const QString &documentname, const QList<UnreadableTime> &titles, const QString &list,
                    TimeCodeOld &tc);

// What the user is told of the titles whose times ran on (RunOnTimes),
// read from the file named documentname: a message for each field, in
// title order; none when there are none.
QStringList ranOn(const QString &documentname, const RunOnTimes &times);

// The titles of a conversion counted as they come, a list at a time.
class Tally {
public:
    // Counted at tc's rate, which must outlive the tally.
    explicit Tally(TimeCodeOld &tc) : tc_(tc) {}
    // The titles of list, which follow those counted before.
    void add(const cTitleList &list);
    // What to tell the user about the titles counted, read from the file
    // named documentname: how many titles have such times and which is the
    // first, with why; "" when none has.
    QString message(const QString &documentname) const;

private:
    TimeCodeOld &tc_;
    qsizetype seen_ = 0;
    qint32 count_ = 0;
    qsizetype first_ = -1; // index of the first such title
    QString line_;         // its first line as the message quotes it
    QString why_;
};

} // namespace UnusableTimes
