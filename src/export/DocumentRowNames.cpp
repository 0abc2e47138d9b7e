/*
 * Builds the rows in two steps: names are made unique while the lists are walked in order, and
 * only then sorted, so the sort cannot change which duplicate keeps the plain name. One set of
 * taken names serves windows and templates alike.
 */
#include "export/DocumentRowNames.h"

#include <QSet>

#include <algorithm>

namespace DocumentRowNames {

namespace {

// name, else name[2], name[3], ...: the first one not taken yet.
QString uniqueName(const QString &name, QSet<QString> &taken)
{
    QString candidate = name;
    for (int n = 2; taken.contains(candidate.toCaseFolded()); ++n)
        candidate = name + u'[' + QString::number(n) + u']';
    // Stored folded, so that "film" after "Film" finds the name taken and becomes "film[2]".
    taken.insert(candidate.toCaseFolded());
    return candidate;
}

} // namespace

QList<Row> rows(const QStringList &windowTitles, const QStringList &templateNames)
{
    QList<Row> out;
    QSet<QString> taken;
    for (int i = 0; i < windowTitles.size(); ++i)
        out.append({uniqueName(windowTitles[i], taken), false, i});
    for (int i = 0; i < templateNames.size(); ++i)
        out.append({uniqueName(templateNames[i], taken), true, i});
    std::stable_sort(out.begin(), out.end(), [](const Row &a, const Row &b) {
        const int folded = a.name.compare(b.name, Qt::CaseInsensitive);
        return folded != 0 ? folded < 0 : a.name < b.name;
    });
    return out;
}

} // namespace DocumentRowNames
