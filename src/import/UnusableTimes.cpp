#include "import/UnusableTimes.h"

#include "import/cTitleList.h"
#include "platform/Text.h"
#include "platform/Labels.h"
#include "timecode/TimeCodeOld.h"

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

// The time of the title that cannot be read, as the file gives it; none
// when both can.
std::optional<QString> unreadableTime(const cTitle &title)
{
    if (title.unreadabletime)
        return title.unreadabletime;
    if (hasNoDigit(title.start))
        return title.start;
    if (hasNoDigit(title.ende))
        return title.ende;
    return std::nullopt;
}

Fault faultOf(const cTitle &title, TimeCodeOld &tc)
{
    if (unreadableTime(title))
        return Fault::Unreadable;
    if (title.start.isEmpty() || title.ende.isEmpty())
        return Fault::None;
    const qint32 in = tc.TextToTC(title.start);
    if (tc.Error())
        return Fault::None;
    const qint32 out = tc.TextToTC(title.ende);
    if (tc.Error() || out >= in)
        return Fault::None;
    return Fault::Reversed;
}

// Why; worded only for the title the message names.
QString why(const cTitle &title, Fault fault)
{
    if (fault == Fault::Unreadable)
        return Labels::text("importtimeunreadable", "Its time \u201c^1\u201d cannot be read.", {*unreadableTime(title)});
    return Labels::text("importtimereversed", "It ends at ^1, before it begins at ^2.", {title.ende, title.start});
}

} // namespace

namespace UnusableTimes {

QString quoted(const cTitle &title)
{
    constexpr qint32 longest = 40;
    const QString line = title.lines.isEmpty() ? QString() : title.lines.first().trimmed();
    return Text::length(line) > longest ? Text::left(line, longest - 1) + QChar(0x2026) : line;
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
    const QString number = QString::number(first_ + 1);
    if (count_ == 1)
        return Labels::text("importtimesone",
                            "^1: 1 title has an unreadable or reversed time: title ^2, \u201c^3\u201d. ^4",
                            {documentname, number, line_, why_});
    return Labels::text("importtimesmany",
                        "^1: ^2 titles have unreadable or reversed times; the first is title ^3, \u201c^4\u201d. ^5",
                        {documentname, QString::number(count_), number, line_, why_});
}

} // namespace UnusableTimes
