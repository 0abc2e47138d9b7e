#pragma once

#include <QString>

#include <optional>

// A title whose times a reader cannot use as they stand: one it skipped
// because one of its times cannot be read (a time not of the format's shape,
// or at or past the end of the day), or one it kept although it ends before
// it begins. Its place among the file's titles (from 1), its first line and
// the time that cannot be read as the file gives it, or the reversed
// title's points as labels. The import tells these as it tells a
// converter's.
struct UnreadableTime {
    struct Reversal {
        QString in;
        QString out;
    };
    qsizetype title = 0;
    QString line;
    QString time;
    std::optional<Reversal> reversed;
};
