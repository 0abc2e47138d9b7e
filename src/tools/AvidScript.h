#pragma once

#include <QString>

// The Avid helper's script for a number of titles and a pause: a short pause
// line, then for each title nine lines: an echo of "i/N", the keys s, t and
// b, the long pause, the short pause, and esc, s, esc. Lines are made when
// asked for, so a large number of titles costs no memory.
class AvidScript {
public:
    // The empty script.
    AvidScript() = default;
    // Both texts are read by their leading number (0 when there is none);
    // the long pause line keeps the pause text as typed.
    AvidScript(const QString &numberOfTitles, const QString &pause);

    qint64 size() const { return size_; }
    // Line k, counted from 0; k must be below size().
    QString line(qint64 k) const;

private:
    qint64 size_ = 0;
    QString count_; // N rounded, as the echo lines show it
    QString longPause_;
    QString shortPause_;
};
