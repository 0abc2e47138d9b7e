#pragma once

#include "platform/TextEncoding.h"

#include <QString>
#include <QStringList>

// The text encodings an import can be read in: the 49 names of the encoding
// menu, in menu order, each naming a TextEncoding. Names compare ignoring case.
namespace ImportEncodings {

QStringList names();
// The encoding of a menu name; null for a text that no row has.
TextEncoding find(const QString &name);
// The menu name of the first row whose encoding is that one; "" when none.
QString nameOf(const TextEncoding &encoding);

} // namespace ImportEncodings
