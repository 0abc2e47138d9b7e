#pragma once

#include <QString>

class QDateTime;

// A date and time of day with no time zone, counted as seconds (with a
// fraction) since the epoch 1904-01-01 00:00:00. Frame arithmetic needs a
// plain count: no daylight-saving jumps, no millisecond rounding.
class Date {
public:
    Date() = default;
    explicit Date(double totalSeconds) : seconds_(totalSeconds) {}

    static Date fromComponents(int year, int month, int day, int hour = 0, int minute = 0,
                               double second = 0);
    // The local wall-clock time now.
    static Date now();
    static Date fromQDateTime(const QDateTime &local);

    double totalSeconds() const { return seconds_; }
    void setTotalSeconds(double seconds) { seconds_ = seconds; }

    int year() const;
    int month() const;
    int day() const;
    int hour() const;
    int minute() const;
    int second() const;
    // Day of the week, 1 = Sunday .. 7 = Saturday.
    int dayOfWeek() const;

    // "YYYY-MM-DD HH:MM:SS".
    QString sqlDateTime() const;
    // Reads "YYYY-MM-DD HH:MM:SS" or "YYYY-MM-DD"; false when it is not a date.
    static bool parseSqlDateTime(const QString &text, Date &out);

    bool operator==(const Date &other) const { return seconds_ == other.seconds_; }

private:
    double seconds_ = 0;
};
