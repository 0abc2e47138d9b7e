/*
 * Picks one of two texts by comparison, ties going to b.
 */
#include "support/Module1.h"

namespace Module1 {

QString Max(const QString &a, const QString &b)
{
    // Max("9", "10") gives "9", hence the fixed width.
    return QString::compare(a, b, Qt::CaseInsensitive) > 0 ? a : b;
}

QString Min(const QString &a, const QString &b)
{
    return QString::compare(a, b, Qt::CaseInsensitive) < 0 ? a : b;
}

} // namespace Module1
