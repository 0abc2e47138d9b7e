#include "app/CommandLine.h"

#include <QFileInfo>

namespace {

FileRef absolute(const QString &path)
{
    return FileRef(QFileInfo(path).absoluteFilePath());
}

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
