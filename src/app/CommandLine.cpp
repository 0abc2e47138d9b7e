/*
 * Turns the raw arguments into files to open, a job file or one error text. The byte overload
 * decodes every argument first and hands the strings to the other overload, which walks them once
 * from left to right. Qt's own options are recognised only to be stepped over with their values.
 * The first bad argument ends the walk, and what was gathered before it may still be in the
 * result, so error has to be looked at before files or job.
 */
#include "app/CommandLine.h"

#include <QFileInfo>
#include <QStringDecoder>

namespace {

// A relative path is resolved against the working directory of this moment, so a later change of
// directory does not affect it.
FileRef absolute(const QString &path)
{
    return FileRef(QFileInfo(path).absoluteFilePath());
}

// The options QGuiApplication and QApplication take for themselves.
const QStringList qtOptionsWithValue = {
    QStringLiteral("platform"),  QStringLiteral("platformpluginpath"), QStringLiteral("platformtheme"),
    QStringLiteral("plugin"),    QStringLiteral("qwindowgeometry"),    QStringLiteral("qwindowicon"),
    QStringLiteral("qwindowtitle"), QStringLiteral("session"),         QStringLiteral("style"),
    QStringLiteral("stylesheet"), QStringLiteral("display"),           QStringLiteral("geometry"),
    QStringLiteral("title"),     QStringLiteral("name"),               QStringLiteral("qmljsdebugger"),
};
// These stand alone. Listed among the options with a value, they would swallow the argument after
// them.
const QStringList qtFlags = {QStringLiteral("reverse"), QStringLiteral("widgetcount"), QStringLiteral("nograb"),
                             QStringLiteral("dograb"), QStringLiteral("sync")};

// The name of a Qt option the argument is ("platform" for "-platform" and
// "--platform"); "" when it is none.
QString qtOption(const QString &argument)
{
    QString name = argument;
    if (name.startsWith(QLatin1String("--")))
        name.remove(0, 1);
    // A single-dash "-job" is no Qt option and no "--job" either, so parse() reports it as
    // unknown.
    if (!name.startsWith(u'-') || name == QLatin1String("-job"))
        return {};
    name.remove(0, 1);
    return qtOptionsWithValue.contains(name) || qtFlags.contains(name) ? name : QString();
}

} // namespace

CommandLine CommandLine::parse(const QList<QByteArray> &arguments)
{
    QStringList decoded;
    for (const QByteArray &argument : arguments) {
        QStringDecoder utf8(QStringDecoder::Utf8);
        // The conversion to QString does the decoding, so hasError() has an answer only after this
        // line.
        const QString text = utf8(argument);
        if (utf8.hasError()) {
            CommandLine line;
            // Both places are filled in one call, so a "%2" inside the argument itself is left as
            // it is.
            line.error = QStringLiteral("the argument \"%1\" holds bytes that are not UTF-8 (shown as %2): "
                                        "no file can be named by it")
                             .arg(text, QChar(QChar::ReplacementCharacter));
            return line;
        }
        decoded.append(text);
    }
    return parse(decoded);
}

CommandLine CommandLine::parse(const QStringList &arguments)
{
    CommandLine line;
    bool onlyFiles = false;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        // A lone "-" counts as a file name, as does everything once "--" has been seen.
        if (onlyFiles || !argument.startsWith(QLatin1Char('-')) || argument == QLatin1String("-")) {
            line.files.append(absolute(argument));
        } else if (argument == QLatin1String("--")) {
            onlyFiles = true;
        } else if (const QString qt = qtOption(argument); !qt.isEmpty()) {
            // The increment runs only for options that take a value: in "-platform offscreen
            // a.txt" it moves i onto "offscreen", and the loop goes on with "a.txt".
            if (qtOptionsWithValue.contains(qt) && ++i >= arguments.size()) {
                line.error = argument + QStringLiteral(" needs its value");
                return line;
            }
        } else if (argument == QLatin1String("--job")) {
            if (line.runsJob()) {
                line.error = QStringLiteral("--job is given twice: a run does one job");
                return line;
            }
            // An empty name (an unset shell variable) names no file either.
            if (i + 1 >= arguments.size() || arguments.at(i + 1).isEmpty()) {
                line.error = QStringLiteral("--job needs the job file");
                return line;
            }
            line.job = absolute(arguments.at(++i));
        } else {
            line.error = QStringLiteral("unknown option ") + argument;
            return line;
        }
    }
    // Tested after the loop because files may stand on either side of --job.
    if (line.runsJob() && !line.files.isEmpty())
        line.error = QStringLiteral("--job takes no further files");
    return line;
}
