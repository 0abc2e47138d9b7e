#pragma once

#include "OutsideTools.h"
#include "export/SubtitleReaderOracle.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// What aeidon (Debian's python3-aeidon) reads from a written file: an
// independent reader that keeps strictly to the older formats' forms.
namespace AeidonOracle {

using SubtitleReaderOracle::Event;
using SubtitleReaderOracle::Reading;

// Writes bytes to a file named name and reads it with aeidon as format (the
// name of one of aeidon.formats, "SSA", "SUBRIP", ...), in the Python codec
// encoding (UTF-8 unless told). Each event's text keeps aeidon's markup,
// lines joined by "\n".
inline Reading read(const QByteArray &bytes, const QString &name, const QString &format,
                    const QString &encoding = QStringLiteral("utf_8"))
{
    Reading reading;
    QTemporaryDir dir;
    const QString path = SubtitleReaderOracle::written(dir, name, bytes, reading.errors);
    if (path.isEmpty())
        return reading;
    static const QString script = QStringLiteral(
        "import json, sys, aeidon\n"
        "f = aeidon.files.new(getattr(aeidon.formats, sys.argv[2]), sys.argv[1], sys.argv[3])\n"
        "print(json.dumps([[round(s.start_seconds * 1000), round(s.end_seconds * 1000), s.main_text]"
        " for s in f.read()]))\n");
    QProcess process;
    process.start(OutsideTools::systemPython(), {QStringLiteral("-c"), script, path, format, encoding});
    process.waitForFinished(60000);
    reading.errors = QString::fromUtf8(process.readAllStandardError());
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        reading.errors += QStringLiteral("aeidon failed");
    for (const QJsonValue event : QJsonDocument::fromJson(process.readAllStandardOutput()).array()) {
        const QJsonArray fields = event.toArray();
        reading.events.append({qint64(fields[0].toDouble()), qint64(fields[1].toDouble()), fields[2].toString()});
    }
    return reading;
}

} // namespace AeidonOracle
