#pragma once

#include "import/ImportFormat.h"

#include <QString>
#include <QStringList>

#include <span>

// The registry of import formats: one table of rows, in the format table's
// order (ImportFormats.cpp; each row is defined in its format's file). Labels
// differ also ignoring case.
namespace ImportFormats {

std::span<const ImportFormat *const> rows();
// The row with that label, ignoring case; nullptr when none.
const ImportFormat *find(const QString &label);
// The format menu: every label, sorted.
QStringList menuLabels();
// The menu's sort: ascending, ignoring case, by character codes (not by the
// locale's collation); equal labels keep their order.
QStringList sorted(QStringList labels);

// A format that goes both ways, found from either menu's row (labels ignoring
// case): the export row of an import label, the import row of an export
// label; nullptr for a format read only or written only, or no such row.
const ExportFormat *exportRowOf(const QString &importLabel);
const ImportFormat *importRowOf(const QString &exportLabel);

} // namespace ImportFormats
