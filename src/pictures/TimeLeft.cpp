/*
 * Scales the time spent so far by the titles left, and formats the result as a clock label.
 */
#include "pictures/TimeLeft.h"

#include <cmath>

QString TimeLeft::text(double elapsedSeconds, int count, int left)
{
    if (left >= count - 1 || left <= 0)
        return QString();
    // With count 10, left 6 and 50 seconds elapsed, 50 * 6 / 5 is 60, shown as "00:01:00".
    const double estimate = elapsedSeconds * left / (count - left + 1);
    const qint64 seconds = static_cast<qint64>(std::floor(estimate));
    const auto two = [](qint64 n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
    return two(seconds / 3600 % 24) + QLatin1Char(':') + two(seconds / 60 % 60) + QLatin1Char(':')
           + two(seconds % 60);
}
