/*
 * Works out a key macro line by line from its position instead of storing it. The constructor
 * fixes the line count and the texts that do not depend on the title, and line() finds title and
 * step by division.
 */
#include "tools/AvidScript.h"

#include "platform/Numbers.h"
#include "platform/Text.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int linesPerTitle = 9;

QString pauseLine(const QString &value)
{
    return QStringLiteral("period ") + value;
}

} // namespace

AvidScript::AvidScript(const QString &numberOfTitles, const QString &pause)
{
    const double n = Text::leadingNumber(numberOfTitles);
    // Whole titles while i <= N; bounded so that size() stays in range.
    const qint64 titles = n >= 1 ? Numbers::toInt64(std::floor(std::min(n, 1e15))) : 0;
    // Three titles give 1 + 9 * 3 = 28 lines; a number below 1 leaves just the opening pause line.
    size_ = 1 + linesPerTitle * titles;
    count_ = Text::format(n, QStringLiteral("0"));
    longPause_ = pauseLine(pause);
    // A pause of "500" makes "period 500" and "period 50".
    shortPause_ = pauseLine(Text::format(Text::leadingNumber(pause) / 10, QStringLiteral("0.##########")));
}

QString AvidScript::line(qint64 k) const
{
    if (k == 0)
        return shortPause_;
    const qint64 title = (k - 1) / linesPerTitle + 1;
    switch ((k - 1) % linesPerTitle) {
    case 0:
        return QStringLiteral("echo %1/%2").arg(title).arg(count_);
    case 1:
        return QStringLiteral("s");
    case 2:
        return QStringLiteral("t");
    case 3:
        return QStringLiteral("b");
    case 4:
        return longPause_;
    case 5:
        return shortPause_;
    case 6:
        return QStringLiteral("esc");
    case 7:
        return QStringLiteral("s");
    default:
        return QStringLiteral("esc");
    }
}
