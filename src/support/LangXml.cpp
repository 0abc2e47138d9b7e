#include "support/LangXml.h"

#include <QCoreApplication>
#include <QFile>

#include <mutex>

namespace x_langxml {

namespace {

const QString kFileName = QStringLiteral("langxml.txt");

QString readAll(const FileRef &file)
{
    QFile f(file.path());
    if (file.isNull() || !f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

} // namespace

QString compiledInFolder()
{
    return QStringLiteral(":/corantine");
}

FileRef locate(const QString &executableFile, const QString &fallbackFolder)
{
    const FileRef programFolder = FileRef(executableFile).parent();
    if (!programFolder.parent().isNull()) {
        const FileRef beside =
            programFolder.parent().child(QStringLiteral("Resources")).child(kFileName);
        if (beside.exists())
            return beside;
    }
    const FileRef fallback = FileRef(fallbackFolder).child(kFileName);
    return fallback.exists() ? fallback : FileRef();
}

QString langxml()
{
    static std::once_flag loaded;
    static QString kept;
    std::call_once(loaded, [] {
        // The table compiled into the program serves wherever it is run
        // from, unless a "Resources" folder beside it holds one.
        kept = readAll(locate(QCoreApplication::applicationFilePath(), compiledInFolder()));
    });
    return kept;
}

} // namespace x_langxml
