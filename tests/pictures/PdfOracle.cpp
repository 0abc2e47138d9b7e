/*
 * Asks poppler's tools about a printed PDF and picks the answers out of their text output. All
 * three questions share one helper that gives an empty string when a tool fails, so each caller
 * turns that into its own result: -1 pages, no text or no fonts.
 */
#include "PdfOracle.h"

#include <QProcess>
#include <QRegularExpression>

namespace {

QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

namespace PdfOracle {

int pages(const QString &path)
{
    // Multiline matching lets the pattern find its line anywhere in the report, not just at the
    // start.
    const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)"),
                                                             QRegularExpression::MultilineOption)
                                              .match(run(QStringLiteral("pdfinfo"), {path}));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

QString text(const QString &path, int page)
{
    // The same number serves as first and last page, and the final dash sends the text to standard
    // output.
    const QString n = QString::number(page);
    return run(QStringLiteral("pdftotext"), {QStringLiteral("-f"), n, QStringLiteral("-l"), n,
                                             QStringLiteral("-layout"), path, QStringLiteral("-")});
}

QStringList fonts(const QString &path)
{
    QStringList names;
    // Two heading lines, then one font a line, its name first.
    const QStringList lines = run(QStringLiteral("pdffonts"), {path}).split(u'\n', Qt::SkipEmptyParts);
    for (qsizetype i = 2; i < lines.size(); ++i) {
        const QString name = lines[i].section(u' ', 0, 0);
        // A subset font is listed like ABCDEF+Name; the part after the plus sign is kept.
        names.append(name.contains(u'+') ? name.section(u'+', 1) : name);
    }
    return names;
}

} // namespace PdfOracle
