/*
 * Converts between a count of seconds since 1904 and calendar fields by day-number arithmetic.
 * Building a date turns year, month and day into days since 1970, shifts them to the 1904 epoch
 * and adds the time. The getters split the count into whole days and seconds of the day and
 * convert the days back. The split rounds down, so a count before 1904 still yields a time of day
 * that runs forward from midnight.
 */
#include "platform/Date.h"

#include <QDateTime>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace {

// Days from 1970-01-01 to the given civil date (proleptic Gregorian).
qint64 daysFromCivil(qint64 y, unsigned m, unsigned d)
{
    // Years are counted from March, which puts the leap day at the end; January and February
    // therefore belong to the year before.
    y -= m <= 2;
    // An era is 400 years, or 146097 days. Subtracting 399 first makes the truncating division
    // round down for negative years.
    const qint64 era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = unsigned(y - era * 400);
    // March is month 0 here: 1 March gives 2 / 5 = 0, and 1 April gives 155 / 5 = 31.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + qint64(doe) - 719468;
}

void civilFromDays(qint64 z, int &year, int &month, int &day)
{
    z += 719468;
    const qint64 era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = unsigned(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const qint64 y = qint64(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    day = int(doy - (153 * mp + 2) / 5 + 1);
    month = int(mp < 10 ? mp + 3 : mp - 9);
    year = int(y + (month <= 2));
}

// This is -24107, as 1904 lies before 1970.
const qint64 kEpochDays = daysFromCivil(1904, 1, 1);

// Counts far beyond any calendar (or not finite) are held to a range that the
// conversions below can carry without overflowing.
constexpr double kMaxDays = 1e15;

qint64 wholeDays(double seconds)
{
    if (!std::isfinite(seconds))
        return 0;
    return qint64(std::clamp(std::floor(seconds / 86400.0), -kMaxDays, kMaxDays));
}

double secondsOfDay(double seconds)
{
    if (!std::isfinite(seconds))
        return 0;
    // A count of -1 is day -1 with a rest of 86399, which reads as 23:59:59 on 1903-12-31.
    const double rest = seconds - double(wholeDays(seconds)) * 86400.0;
    // The upper bound stays just below a full day, so hour() cannot reach 24 when rounding or the
    // day limit distorts the rest.
    return std::clamp(rest, 0.0, std::nextafter(86400.0, 0.0));
}

} // namespace

Date Date::fromComponents(int year, int month, int day, int hour, int minute, double second)
{
    // Months outside 1..12 roll into neighbouring years, as calendars do.
    qint64 y = year + (month - 1) / 12;
    // Division truncates toward zero, so month 0 gives -1 here, which the correction turns into
    // 11, December of the year before.
    int m = (month - 1) % 12;
    if (m < 0) {
        m += 12;
        --y;
    }
    // The day is an offset from the first of the month, so 31 April comes out as 1 May.
    const qint64 days = daysFromCivil(y, unsigned(m + 1), 1) + (day - 1) - kEpochDays;
    return Date(double(days) * 86400.0 + hour * 3600.0 + minute * 60.0 + second);
}

Date Date::now()
{
    return fromQDateTime(QDateTime::currentDateTime());
}

Date Date::fromQDateTime(const QDateTime &local)
{
    const QDate d = local.date();
    const QTime t = local.time();
    return fromComponents(d.year(), d.month(), d.day(), t.hour(), t.minute(),
                          t.second() + t.msec() / 1000.0);
}

int Date::year() const
{
    int y, m, d;
    civilFromDays(wholeDays(seconds_) + kEpochDays, y, m, d);
    return y;
}

int Date::month() const
{
    int y, m, d;
    civilFromDays(wholeDays(seconds_) + kEpochDays, y, m, d);
    return m;
}

int Date::day() const
{
    int y, m, d;
    civilFromDays(wholeDays(seconds_) + kEpochDays, y, m, d);
    return d;
}

int Date::hour() const
{
    return int(secondsOfDay(seconds_) / 3600.0);
}

int Date::minute() const
{
    return int(std::fmod(secondsOfDay(seconds_), 3600.0) / 60.0);
}

int Date::second() const
{
    return int(std::fmod(secondsOfDay(seconds_), 60.0));
}

int Date::dayOfWeek() const
{
    // 1904-01-01 was a Friday (6).
    const qint64 days = wholeDays(seconds_);
    // The remainder of a negative number can be negative, hence the added 7: day -6 gives -1, then
    // 6, then 7 for Saturday.
    return int(((days + 5) % 7 + 7) % 7) + 1;
}

QString Date::sqlDateTime() const
{
    return QString::asprintf("%04d-%02d-%02d %02d:%02d:%02d", year(), month(), day(), hour(),
                             minute(), second());
}

bool Date::parseSqlDateTime(const QString &text, Date &out)
{
    static const QRegularExpression re(
        QStringLiteral(R"(^\s*(\d{1,4})-(\d{1,2})-(\d{1,2})(?:[ T](\d{1,2}):(\d{1,2})(?::(\d{1,2}))?)?\s*$)"));
    const auto m = re.match(text);
    if (!m.hasMatch())
        return false;
    const int month = m.captured(2).toInt(), day = m.captured(3).toInt();
    // Groups that did not take part convert to 0, so a date without a time means midnight.
    const int hour = m.captured(4).toInt(), minute = m.captured(5).toInt(),
              second = m.captured(6).toInt();
    if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 59)
        return false;
    out = fromComponents(m.captured(1).toInt(), month, day, hour, minute, second);
    return true;
}
