#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <optional>
#include <ostream>

// What ffmpeg's own subtitle demuxers read from a written file: the
// independent reader the SubRip and SSA outputs are checked against.
namespace SubtitleReaderOracle {

struct Event {
    qint64 start = 0; // milliseconds
    qint64 end = 0;
    QString text;     // lines joined by "\n"
    bool operator==(const Event &) const = default;
};

inline void PrintTo(const Event &event, std::ostream *os)
{
    *os << "{" << event.start << ", " << event.end << ", \"" << event.text.toStdString() << "\"}";
}

struct Reading {
    QList<Event> events;
    QString errors; // what ffmpeg and ffprobe reported on stderr
};

inline QByteArray run(const QString &program, const QStringList &arguments, QString &errors)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(60000);
    errors += QString::fromUtf8(process.readAllStandardError());
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        errors += program + QStringLiteral(" failed");
    return process.readAllStandardOutput();
}

// "H:MM:SS.cc" or "HH:MM:SS,mmm" in milliseconds.
inline qint64 millisecondsOf(const QString &time)
{
    static const QRegularExpression form(QStringLiteral("^(\\d+):(\\d\\d):(\\d\\d)[.,](\\d+)$"));
    const QRegularExpressionMatch m = form.match(time.trimmed());
    if (!m.hasMatch())
        return -1;
    const QString fraction = m.captured(4);
    const qint64 parts = fraction.toLongLong() * (fraction.size() == 2 ? 10 : 1);
    return ((m.captured(1).toLongLong() * 60 + m.captured(2).toLongLong()) * 60 + m.captured(3).toLongLong()) * 1000
         + parts;
}

// SubRip entries as ffmpeg's srt muxer writes them back: a times line, then
// text lines up to an empty line (an entry may have no text at all).
inline QList<Event> srtEvents(const QString &text)
{
    QList<Event> events;
    const QStringList lines = QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QStringList times = lines[i].split(QStringLiteral(" --> "));
        if (times.size() != 2)
            continue;
        QStringList body;
        while (i + 1 < lines.size() && !lines[i + 1].isEmpty())
            body << lines[++i];
        events.append({millisecondsOf(times.value(0)), millisecondsOf(times.value(1)), body.join(u'\n')});
    }
    return events;
}

// Dialogue lines as ffmpeg's ass muxer writes them back: the text is what
// follows the ninth comma.
inline QList<Event> assEvents(const QString &text)
{
    QList<Event> events;
    for (const QString &line : QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(u'\n')) {
        if (!line.startsWith(QStringLiteral("Dialogue: ")))
            continue;
        const QStringList fields = line.split(u',');
        events.append({millisecondsOf(fields.value(1)), millisecondsOf(fields.value(2)),
                       fields.mid(9).join(u',')});
    }
    return events;
}

// Bytes written to a file named name in dir: its path, or "" with the
// reason in errors.
inline QString written(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes, QString &errors)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        errors = QStringLiteral("cannot write ") + path;
        return {};
    }
    return path;
}

// Writes bytes to a file named name, reads it back with ffmpeg into format
// ("srt" or "ass") and lets ffprobe look at it.
inline Reading read(const QByteArray &bytes, const QString &name, const QString &format)
{
    Reading reading;
    QTemporaryDir dir;
    const QString path = written(dir, name, bytes, reading.errors);
    if (path.isEmpty())
        return reading;
    const QByteArray output = run(QStringLiteral("ffmpeg"),
                                  {"-v", "error", "-nostdin", "-i", path, "-f", format, "-"}, reading.errors);
    run(QStringLiteral("ffprobe"), {"-v", "error", path}, reading.errors);
    const QString text = QString::fromUtf8(output);
    reading.events = format == QStringLiteral("srt") ? srtEvents(text) : assEvents(text);
    return reading;
}

// ttconv's reading of bytes written to a file named name (its extension
// names the format), as the SubRip text it writes; none when it fails.
inline std::optional<QString> ttconvSubrip(const QByteArray &bytes, const QString &name)
{
    QTemporaryDir dir;
    QString errors;
    const QString in = written(dir, name, bytes, errors);
    const QString out = dir.filePath(QStringLiteral("ttconv.srt"));
    QProcess ttconv;
    ttconv.start(QStringLiteral("ttconv"), {QStringLiteral("convert"), QStringLiteral("-i"), in, QStringLiteral("-o"), out});
    QFile file(out);
    if (in.isEmpty() || !ttconv.waitForFinished(60000) || ttconv.exitCode() != 0 || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return QString::fromUtf8(file.readAll());
}

} // namespace SubtitleReaderOracle
