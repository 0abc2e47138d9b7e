#pragma once

#include <QString>

// Reads printed PDF files with poppler's command-line tools.
namespace PdfOracle {

// The number of pages pdfinfo reports; -1 when it cannot read the file.
int pages(const QString &path);
// The text pdftotext finds on one page (from 1).
QString text(const QString &path, int page);

} // namespace PdfOracle
