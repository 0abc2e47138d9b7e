#include "import/UnusableTimes.h"

#include "export/SkippedBlock.h"
#include "import/cTitleList.h"
#include "platform/Labels.h"
#include "timecode/TimeCodeOld.h"
#include "timecode/TimecodeDigits.h"
#include "titles/TitleBlock.h"
#include "titles/TitleListText.h"

#include <algorithm>
#include <optional>

namespace {

// What makes a title's times unusable: a time that cannot be read, or an
// out point before the in point.
enum class Fault { None, Unreadable, Reversed };

// A point written without a single digit ("--:--", which lists put for a
// point not yet set): no time at all.
bool hasNoDigit(const QString &point)
{
    return !point.isEmpty() && std::none_of(point.begin(), point.end(), [](QChar c) { return c.isDigit(); });
}

Fault faultOf(const cTitle &title, TimeCodeOld &tc)
{
    if (UnusableTimes::unreadableTime(title))
        return Fault::Unreadable;
    if (title.start.isEmpty() || title.ende.isEmpty())
        return Fault::None;
    // Compared as the frames the points stand for, their fields run on:
    // 00:00:59:29 at 25 is after 00:01:00:02.
    const qint32 in = tc.TCtoFrames(tc.TextToTC(title.start));
    if (tc.Error())
        return Fault::None;
    const qint32 out = tc.TCtoFrames(tc.TextToTC(title.ende));
    if (tc.Error() || out >= in)
        return Fault::None;
    return Fault::Reversed;
}

QString unreadable(const QString &time)
{
    return Labels::text("importtimeunreadable", "Its time \u201c^1\u201d cannot be read.", {time});
}

QString reversed(const QString &start, const QString &ende)
{
    return Labels::text("importtimereversed", "It ends at ^1, before it begins at ^2.", {ende, start});
}

// Why; worded only for the title the message names.
QString why(const cTitle &title, Fault fault)
{
    if (fault == Fault::Unreadable)
        return unreadable(*UnusableTimes::unreadableTime(title));
    return reversed(title.start, title.ende);
}

// How many titles have unusable times and the first of them: its number
// (from 1), first line as quoted and why.
QString named(const QString &documentname, qint64 count, qsizetype number, const QString &line, const QString &why)
{
    if (count == 1)
        return Labels::text("importtimesone",
                            "^1: 1 title has an unreadable or reversed time: title ^2, \u201c^3\u201d. ^4",
                            {documentname, QString::number(number), line, why});
    return Labels::text("importtimesmany",
                        "^1: ^2 titles have unreadable or reversed times; the first is title ^3, \u201c^4\u201d. ^5",
                        {documentname, QString::number(count), QString::number(number), line, why});
}

} // namespace

namespace UnusableTimes {

std::optional<QString> unreadableTime(const cTitle &title)
{
    if (title.unreadabletime())
        return title.unreadabletime();
    if (title.unsetpoint())
        return title.unsetpoint();
    if (hasNoDigit(title.start))
        return title.start;
    if (hasNoDigit(title.ende))
        return title.ende;
    return std::nullopt;
}

QString quoted(const cTitle &title)
{
    // A title is named by its text: a command line before it ("/style ...")
    // says how the title shows, not which title it is.
    for (qsizetype i = 0; i < title.lines.size(); ++i) {
        if (!title.isBlockLine(i))
            return quoted(title.lines[i]);
    }
    return {};
}

QString quoted(const QString &line)
{
    return SkippedBlock::quoted(line);
}

QString skipped(const QString &documentname, qsizetype count)
{
    return documentname + QStringLiteral(": ")
           + (count == 1 ? Labels::text("importtimesunreadableone", "1 title was skipped: its times could not be read.")
                         : Labels::text("importtimesunreadablemany",
                                        "^1 titles were skipped: their times could not be read.",
                                        {QString::number(count)}));
}

QStringList skipped(const QString &documentname, const QList<UnreadableTime> &titles, const QString &list,
                    TimeCodeOld &tc)
{
    // The first title of the file that was skipped or ends before it
    // begins: its place in the file, its first line and why.
    struct Named {
        qsizetype title = 0;
        QString line;
        QString why;
    };
    std::optional<Named> first;
    if (!titles.isEmpty())
        first = {titles.first().title, titles.first().line, unreadable(titles.first().time)};
    qsizetype count = titles.size();
    // The titles of the list fill the places the skipped ones leave, in
    // file order; one kept untimed is in its own.
    qsizetype place = 0;
    qsizetype next = 0; // of titles
    for (const QStringView block : TitleListText::splitBlockViews(list)) {
        for (++place; next < titles.size() && titles[next].title == place; ++place) {
            if (titles[next++].kept)
                break;
        }
        const TitleBlock::LineViews lines = TitleBlock::lineViews(block);
        const TitleBlock::Timing timing = TitleBlock::timingOf(lines);
        if (timing.in.isEmpty() || timing.out.isEmpty()
            || tc.TCtoFrames(TimecodeDigits::read(timing.out)) >= tc.TCtoFrames(TimecodeDigits::read(timing.in)))
            continue;
        ++count;
        if (!first || place < first->title)
            first = {place, TitleBlock::titleText(lines).section(TitleListText::GetEOL(), 0, 0), reversed(timing.in, timing.out)};
    }
    if (!first)
        return {};
    // Told once, as a converter's tally tells them.
    return {named(documentname, count, first->title, quoted(first->line), first->why)};
}

QStringList ranOn(const QString &documentname, const RunOnTimes &times)
{
    // By field: frames, ticks, seconds, minutes.
    static constexpr struct {
        const char *key;
        const char *english;
    } words[] = {
        {"importebuframespastrate", "^1: title ^2, \u201c^3\u201d, has the time ^4, whose frames reach the file's ^5 "
                                    "frames a second; such times were read as running on into the next second."},
        {"importtickspast", "^1: title ^2, \u201c^3\u201d, has the time ^4, whose ticks reach ^5 a second; such times "
                            "were read as running on into the next second."},
        {"importsecondspast", "^1: title ^2, \u201c^3\u201d, has the time ^4, whose seconds reach 60; such times were "
                              "read as running on into the next minute."},
        {"importminutespast", "^1: title ^2, \u201c^3\u201d, has the time ^4, whose minutes reach 60; such times were "
                              "read as running on into the next hour."},
    };
    QStringList told;
    for (const RunOnTimes::Note &note : times.notes()) {
        const auto &said = words[size_t(note.field)];
        told << Labels::text(said.key, said.english,
                             {documentname, QString::number(note.title), quoted(note.line), note.time,
                              QString::number(note.labels)});
    }
    return told;
}

void Tally::add(const cTitleList &list)
{
    for (const cTitle &title : list.titles) {
        const Fault fault = faultOf(title, tc_);
        if (fault != Fault::None && count_++ == 0) {
            first_ = seen_;
            line_ = quoted(title);
            why_ = why(title, fault);
        }
        ++seen_;
    }
}

QString Tally::message(const QString &documentname) const
{
    if (count_ == 0)
        return {};
    return named(documentname, count_, first_ + 1, line_, why_);
}

} // namespace UnusableTimes
