#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

// xmllint (libxml2) as the independent reader of written XML: whether a file
// is well-formed, and what an XPath expression finds in it.
namespace XmlLintOracle {

struct Answer {
    QString output;
    QString errors; // empty when xmllint accepted the file and the expression
};

inline Answer run(const QStringList &arguments, const QByteArray &bytes)
{
    QProcess xmllint;
    xmllint.start(QStringLiteral("xmllint"), arguments + QStringList{QStringLiteral("-")});
    Answer answer;
    if (!xmllint.waitForStarted(10000)) {
        answer.errors = QStringLiteral("xmllint did not start");
        return answer;
    }
    xmllint.write(bytes);
    xmllint.closeWriteChannel();
    xmllint.waitForFinished(60000);
    answer.output = QString::fromUtf8(xmllint.readAllStandardOutput());
    answer.errors = QString::fromUtf8(xmllint.readAllStandardError());
    if (xmllint.exitStatus() != QProcess::NormalExit || xmllint.exitCode() != 0)
        answer.errors += QStringLiteral("xmllint exited with %1").arg(xmllint.exitCode());
    return answer;
}

// What xmllint --noout says about the bytes: "" for a well-formed file.
inline QString problems(const QByteArray &bytes)
{
    return run({QStringLiteral("--noout"), QStringLiteral("--nonet")}, bytes).errors;
}

// What xmllint says against the XML schema at schemaPath: "" for a file
// that is valid (xmllint reports success on its error channel too).
inline QString schemaProblems(const QByteArray &bytes, const QString &schemaPath)
{
    const Answer answer = run({QStringLiteral("--noout"), QStringLiteral("--nonet"), QStringLiteral("--schema"), schemaPath},
                              bytes);
    return answer.errors.trimmed() == QStringLiteral("- validates") ? QString() : answer.errors;
}

// The text of an XPath expression that yields a string or a number, such as
// "string(/DCSubtitle/Font/@Size)" or "count(//Subtitle)".
inline QString value(const QByteArray &bytes, const QString &expression)
{
    const Answer answer = run({QStringLiteral("--nonet"), QStringLiteral("--xpath"), expression}, bytes);
    if (!answer.errors.isEmpty())
        return QStringLiteral("xmllint: ") + answer.errors;
    // xmllint ends its answer with a line feed.
    return answer.output.endsWith(u'\n') ? answer.output.chopped(1) : answer.output;
}

} // namespace XmlLintOracle
