#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class cTitlelistConverter;
class ImportReader;

// One import format: its label and what reads it, either a converter or an
// exporter that can read its format. Exactly one factory is set.
struct ImportFormat {
    QString label;
    std::unique_ptr<cTitlelistConverter> (*converter)() = nullptr;
    std::unique_ptr<ImportReader> (*reader)() = nullptr;
};

// The registry of import formats: one table, in the format table's order,
// holding the formats built so far. Labels differ also ignoring case.
namespace ImportFormats {

const QList<ImportFormat> &rows();
// The row with that label, ignoring case; nullptr when none.
const ImportFormat *find(const QString &label);
// The format menu: every label, sorted.
QStringList menuLabels();
// The menu's sort: ascending, ignoring case, by character codes (not by the
// locale's collation); equal labels keep their order.
QStringList sorted(QStringList labels);

} // namespace ImportFormats
