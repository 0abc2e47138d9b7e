#pragma once

#include <QString>

// A title a reader skipped because one of its times cannot be read (a time
// not of the format's shape, or at or past the end of the day), or kept
// untimed because one of its points is not set (`kept`: "--:--:--:--", no
// digit): its place among the file's titles (from 1), its first line and
// the time as the file gives it. The import tells these as it tells a
// converter's, with the titles the reader kept that end before they begin.
struct UnreadableTime {
    qsizetype title = 0;
    QString line;
    QString time;
    bool kept = false;
};
