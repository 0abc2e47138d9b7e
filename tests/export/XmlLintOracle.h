#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>

// xmllint, the independent judge of well-formedness for the XML outputs.
namespace XmlLintOracle {

// What `xmllint --noout -` says of bytes: "" when they are well-formed XML.
inline QString errors(const QByteArray &bytes)
{
    QProcess process;
    process.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), QStringLiteral("-")});
    if (!process.waitForStarted(10000))
        return QStringLiteral("xmllint did not start");
    process.write(bytes);
    process.closeWriteChannel();
    process.waitForFinished(60000);
    QString errors = QString::fromUtf8(process.readAllStandardError());
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        errors += QStringLiteral("xmllint failed");
    return errors;
}

} // namespace XmlLintOracle
