#pragma once

#include <QString>
#include <QStringList>

// The rows of one preferences popup and what each row stands for: the
// stored value a row shows, the row a stored value selects (compared as
// text, letter case ignored) and the row that stands in for a value that
// matches none.
class PreferenceRows {
public:
    // rows shown; values stored (the rows' own texts when empty); the row an
    // unmatched value selects, -1 for none.
    PreferenceRows(QStringList rows, QStringList values = {}, int fallback = -1);

    const QStringList &rows() const { return rows_; }
    // The row of the stored value, else the fallback row.
    int rowOf(const QString &stored) const;
    int rowOf(qint32 stored) const { return rowOf(QString::number(stored)); }
    // What the row stands for; "" outside the rows.
    QString valueOf(int row) const;

    static const PreferenceRows &creators();
    static const PreferenceRows &tiffExtensions();
    static const PreferenceRows &pictExtensions();
    static const PreferenceRows &textSizes();
    static const PreferenceRows &languages();
    static const PreferenceRows &splitDistances();
    static const PreferenceRows &readingSpeeds();
    // The background modes of the monitor. Its rows are the language keys
    // of the rows' texts, which only the language table holds.
    static const PreferenceRows &backgrounds();

private:
    QStringList rows_;
    QStringList values_;
    int fallback_;
};
