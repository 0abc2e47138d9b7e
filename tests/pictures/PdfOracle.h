#pragma once

#include <QString>
#include <QStringList>

// Reads printed PDF files with poppler's command-line tools.
namespace PdfOracle {

// The number of pages pdfinfo reports; -1 when it cannot read the file.
int pages(const QString &path);
// The text pdftotext finds on one page (from 1).
QString text(const QString &path, int page);
// The names of the fonts pdffonts lists, without their subset prefixes.
QStringList fonts(const QString &path);

} // namespace PdfOracle
