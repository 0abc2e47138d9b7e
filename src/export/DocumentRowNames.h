#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The row names of a document selector: every open document window by its
// title and every template file by its file name, each made unique among
// the names taken before it by "[2]", "[3]", ... after the plain name (the
// windows first, in window-list order, then the templates), ignoring letter
// case, then sorted. So windows titled A, A, A[2] give A, A[2], A[2][2].
namespace DocumentRowNames {

struct Row {
    QString name;
    bool isTemplate = false;
    int index = 0; // into the window titles or the template names
};

// Sorted ignoring letter case (ties by exact text); windows and templates mix.
QList<Row> rows(const QStringList &windowTitles, const QStringList &templateNames = {});

} // namespace DocumentRowNames
