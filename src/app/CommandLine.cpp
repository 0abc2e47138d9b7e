#include "app/CommandLine.h"

#include <QFileInfo>

namespace {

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
const QStringList qtFlags = {QStringLiteral("reverse"), QStringLiteral("widgetcount"), QStringLiteral("nograb"),
                             QStringLiteral("dograb"), QStringLiteral("sync")};

} // namespace

CommandLine CommandLine::parse(const QStringList &arguments)
{
    CommandLine line;
    bool onlyFiles = false;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        if (onlyFiles || !argument.startsWith(QLatin1Char('-')) || argument == QLatin1String("-")) {
            line.files.append(absolute(argument));
        } else if (argument == QLatin1String("--")) {
            onlyFiles = true;
        } else if (argument == QLatin1String("--job")) {
            if (i + 1 >= arguments.size()) {
                line.error = QStringLiteral("--job needs the job file");
                return line;
            }
            line.job = absolute(arguments.at(++i));
        } else {
            line.error = QStringLiteral("unknown option ") + argument;
            return line;
        }
    }
    if (!line.job.isNull() && !line.files.isEmpty())
        line.error = QStringLiteral("--job takes no further files");
    return line;
}

QString CommandLine::checkBeforeDisplay(const QStringList &arguments)
{
    QStringList own;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        if (argument == QLatin1String("--")) {
            own += arguments.mid(i);
            break;
        }
        QString name = argument;
        if (name.startsWith(QLatin1String("--")))
            name.remove(0, 1);
        if (name.startsWith(u'-') && name != QLatin1String("-job")) {
            name.remove(0, 1);
            if (qtOptionsWithValue.contains(name) && i + 1 < arguments.size()) {
                ++i;
                continue;
            }
            if (qtFlags.contains(name))
                continue;
        }
        own.append(argument);
    }
    return parse(own).error;
}
