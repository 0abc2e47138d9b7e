#include "tools/JobFile.h"

#include "platform/InputLimits.h"
#include "platform/Text.h"
#include "platform/Value.h"
#include "support/DictionaryExtensions.h"
#include "tools/JobFileKeys.h"

#include <QFileInfo>
#include <QLocale>
#include <QSet>

#include <optional>

namespace {

// A path as it stands in the file: a line feed in it (a character reference)
// is part of the name, where GetString would make it a carriage return.
void GetPath(const Dictionary &dictionary, const QString &key, QString &path)
{
    const Value value = dictionary.value(key);
    if (value.is(Value::Kind::String))
        path = value.toString();
}

// The text of a number an <integer> or <real> gives: the shortest that
// reads back as it ("25", "29.97"); none for a value of another kind.
std::optional<QString> numberText(const Value &value)
{
    if (value.is(Value::Kind::Int32))
        return QString::number(value.toInt32());
    if (value.is(Value::Kind::Double))
        return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    return std::nullopt;
}

// Whether a value is of the kind the key takes: a text that a run uses may
// also be given as a number, which is read as its text.
bool takes(const JobFileKeys::Key &key, const Value &value)
{
    using JobFileKeys::Read;
    if (key.read == Read::Text && key.check && numberText(value))
        return true;
    return value.is(key.read == Read::Boolean ? Value::Kind::Bool : Value::Kind::String);
}

// Whether a key of the file is one of a job's, as the dictionary matches keys.
bool isJobKey(const QString &name)
{
    for (const JobFileKeys::Key &key : JobFileKeys::all())
        if (Text::equalsIgnoreCase(name, QLatin1String(key.name)))
            return true;
    return false;
}

} // namespace

JobFile JobFile::open(const FileRef &file)
{
    JobFile job;
    job.file = file;
    Dictionary read;
    Dictionary unknown;
    Dictionary replaced;
    job.failure = XMLDictionary::ReadXML(read, file, InputLimits::maxJobFileBytes,
                                         DictionaryFileText::Unfit::Dropped, &unknown, &replaced, &job.loose);
    if (job.failure.failed())
        return job;
    job.loaded = true;
    // Read again keeping what XML cannot carry, to tell the paths that held it.
    Dictionary marked;
    if (XMLDictionary::ReadXML(marked, file, InputLimits::maxJobFileBytes, DictionaryFileText::Unfit::Marked).failed())
        marked = read;
    // A key whose last value is an element of an unknown name has that
    // value, which the reader dropped, keeping an earlier one.
    for (const QString &name : unknown.keys()) {
        read.remove(name);
        marked.remove(name);
    }
    const QString folder = file.parent().path();
    using JobFileKeys::Read;
    for (const JobFileKeys::Key &key : JobFileKeys::all()) {
        const QString name = QString::fromLatin1(key.name);
        const QString element = unknown.value(name).toString();
        // A number as the file wrote it: "0x19" is read as 0.
        const Value written = job.loose.numberTexts.value(name);
        const QString last = !element.isEmpty() ? XMLDictionary::ElidedElement(element)
                             : !written.isNil() ? XMLDictionary::ValueMarkup(read.value(name), written.toString())
                                                : XMLDictionary::ValueMarkup(read.value(name));
        if (!element.isEmpty() || (read.hasKey(name) && !takes(key, read.value(name))))
            job.ofAnotherKind.insert(name, last);
        if (key.check && replaced.hasKey(name)) {
            const Collection earlier = replaced.value(name).toCollection();
            JobFile::Repeated repeated{last, {}, 0};
            QSet<QString> seen{last};
            for (int i = 1; i <= earlier.count(); ++i) {
                if (const QString markup = earlier.item(i).toString(); !seen.contains(markup)) {
                    seen.insert(markup);
                    if (repeated.dropped.size() < JobFile::Repeated::mostShown)
                        repeated.dropped.append(markup);
                    ++repeated.droppedCount;
                }
            }
            if (repeated.droppedCount > 0)
                job.repeated.insert(name, repeated);
        }
        switch (key.read) {
        case Read::Text:
            if (const std::optional<QString> number = numberText(read.value(name)); number && key.check) {
                job.*key.text = *number;
                job.numbersWritten.insert(name, written.toString());
            } else
                DictionaryExtensions::GetString(read, name, job.*key.text);
            break;
        case Read::Path: {
            GetPath(read, name, job.*key.text);
            job.*key.named = !(job.*key.text).isEmpty();
            JobFile::WrittenPath &written = job.*key.written;
            GetPath(marked, name, written.text);
            written.unfit = written.text != job.*key.text;
            job.*key.text = resolvedPath(folder, job.*key.text);
            break;
        }
        case Read::Boolean:
            DictionaryExtensions::GetBoolean(read, name, job.*key.flag);
            break;
        }
    }
    // The two hold no key alike: those of unknown values are gone from read.
    for (const QString &name : read.keys() + unknown.keys())
        if (!isJobKey(name))
            job.unknownKeys.append(name);
    return job;
}

QString JobFile::resolvedPath(const QString &folder, const QString &path)
{
    const bool relative = !path.startsWith(QLatin1Char('/'));
    const QString joined = relative ? folder + QLatin1Char('/') + path : path;
    const QStringList parts = joined.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // The folder holds the job file, so it is there, and so is each folder above it.
    const qsizetype folderParts = relative ? folder.split(QLatin1Char('/'), Qt::SkipEmptyParts).size() : 0;
    bool withinFolder = true;
    QString done = QStringLiteral("/");
    const auto into = [&done](const QString &part) {
        done = done == QLatin1String("/") ? QLatin1Char('/') + part : done + QLatin1Char('/') + part;
    };
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString &part = parts[i];
        if (part != QLatin1String(".") && part != QLatin1String("..")) {
            into(part);
            withinFolder = withinFolder && i < folderParts;
            continue;
        }
        // "." and ".." are walked as the system walks them: past a link to
        // where it leads, and not at all past a file that is no folder or a
        // name that is not there, whose path is then left as written for
        // the system to refuse.
        const QFileInfo reached(done);
        if ((!reached.exists() && !withinFolder) || (reached.exists() && !reached.isDir())) {
            for (const QString &rest : parts.sliced(i))
                into(rest);
            return done;
        }
        if (part == QLatin1String(".."))
            done = QFileInfo(reached.exists() ? reached.canonicalFilePath() : done).path();
    }
    return done;
}
