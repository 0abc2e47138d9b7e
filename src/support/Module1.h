#pragma once

#include <QString>

// The later and earlier of two texts of one fixed width (timecodes), in the
// ordinary text order ignoring case. Equal texts give b from both.
namespace Module1 {

QString Max(const QString &a, const QString &b);
QString Min(const QString &a, const QString &b);

} // namespace Module1
