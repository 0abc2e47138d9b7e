#include "tools/JobFile.h"

#include "platform/InputLimits.h"
#include "platform/Value.h"
#include "support/DictionaryExtensions.h"

#include <QDir>

namespace {

// A path as it stands in the file: a line feed in it (a character reference)
// is part of the name, where GetString would make it a carriage return.
void GetPath(const Dictionary &dictionary, const QString &key, QString &path)
{
    const Value value = dictionary.value(key);
    if (value.is(Value::Kind::String))
        path = value.toString();
}

} // namespace

JobFile JobFile::open(const FileRef &file)
{
    JobFile job;
    job.file = file;
    Dictionary read;
    job.failure = XMLDictionary::ReadXML(read, file, InputLimits::maxJobFileBytes);
    if (job.failure.failed())
        return job;
    job.loaded = true;
    using DictionaryExtensions::GetBoolean;
    using DictionaryExtensions::GetString;
    GetBoolean(read, QStringLiteral("applyoffset"), job.applyoffset);
    GetString(read, QStringLiteral("exportformat"), job.exportlistformat);
    GetString(read, QStringLiteral("exportlineending"), job.exportlineending);
    GetPath(read, QStringLiteral("exportpath"), job.exportpath);
    GetString(read, QStringLiteral("exporttextencoding"), job.exporttextencoding);
    GetString(read, QStringLiteral("importformat"), job.importformat);
    GetString(read, QStringLiteral("importframerate"), job.importframerate);
    GetPath(read, QStringLiteral("importpath"), job.importpath);
    GetString(read, QStringLiteral("importtextencoding"), job.importtextencoding);
    GetString(read, QStringLiteral("offset"), job.offset);
    GetBoolean(read, QStringLiteral("tapeoffset"), job.tapeoffset);
    job.namesImportpath = !job.importpath.isEmpty();
    job.namesExportpath = !job.exportpath.isEmpty();
    const QString folder = file.parent().path();
    job.importpath = resolvedPath(folder, job.importpath);
    job.exportpath = resolvedPath(folder, job.exportpath);
    return job;
}

QString JobFile::resolvedPath(const QString &folder, const QString &path)
{
    const QString joined = path.startsWith(QLatin1Char('/')) ? path : folder + QLatin1Char('/') + path;
    QString clean = QDir::cleanPath(joined);
    // Above the root is the root, as the system walks it; Qt keeps the "..".
    while (clean.startsWith(QLatin1String("/../")))
        clean.remove(0, 3);
    return clean == QLatin1String("/..") ? QStringLiteral("/") : clean;
}
