#pragma once

#include <QString>

// A QString of a UTF-8 literal, short enough for case tables.
inline QString s(const char *utf8)
{
    return QString::fromUtf8(utf8);
}
