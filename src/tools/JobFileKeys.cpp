#include "tools/JobFileKeys.h"

#include "export/ExportSession.h"
#include "export/TitleExporterQV.h"
#include "import/ImportSession.h"
#include "platform/Files.h"
#include "platform/InputLimits.h"
#include "platform/Labels.h"
#include "platform/Text.h"
#include "platform/TextEncoding.h"
#include "support/DictionaryExtensions.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>

#include <sys/stat.h>

namespace JobFileKeys {

namespace {

// The mark a decoder leaves for bytes that are not UTF-8.
bool holdsUndecodedBytes(const QString &path)
{
    return path.contains(QChar(QChar::ReplacementCharacter));
}

// The row of rows equal to text, ignoring case; empty when none is.
QString rowOf(const QStringList &rows, const QString &text)
{
    for (const QString &row : rows)
        if (Text::equalsIgnoreCase(row, text))
            return row;
    return {};
}

QString importFormat(const Step &step, const Given &label)
{
    if (label.text.isEmpty())
        return Labels::text("jobnoimportformat", "The job names no import format (the key \"importformat\").");
    if (!step.import->setFormat(label.text))
        return Labels::text("jobunknownimportformat", "No import format is named ^1.", {label.quoted});
    return {};
}

QString importEncoding(const Step &step, const Given &name)
{
    if (!name.text.isEmpty() && !step.import->setEncoding(name.text))
        return Labels::text("jobunknownimportencoding", "No import text encoding is named ^1.", {name.quoted});
    if (!name.text.isEmpty() && step.import->readsItsOwnCodes())
        step.tell(Labels::text("jobimportcodesfixed", "The import format ^1 reads the character codes of its own "
                                                      "files: the import text encoding ^2 is not used.",
                               {quoted(step.import->format()), quoted(step.import->encoding())}));
    return {};
}

QString importFrameRate(const Step &step, const Given &rate)
{
    if (!rate.text.isEmpty() && !step.import->setFrameRate(rate.text))
        return Labels::text("jobunknownframerate", "No import frame rate is named ^1 (the rates are ^2).",
                            {rate.quoted, ImportSession::frameRates().join(QStringLiteral(", "))});
    return {};
}

// What the system says of the path as it stands, where a FileRef would
// take "missing/.." away by its letters: 0 when it is there, else errno.
int systemLookup(const QString &path)
{
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? 0 : errno;
}

// Whether a path as written ends as a folder's does ("out.srt/", "a/.",
// "a/.."), which the resolved path no longer shows.
bool endsAsAFolder(const QString &path)
{
    const qsizetype slash = path.lastIndexOf(u'/');
    if (slash < 0)
        return false;
    const QStringView last = QStringView(path).sliced(slash + 1);
    return last.isEmpty() || last == u"." || last == u"..";
}

// Why the path of key, as the job file wrote it, names another file than
// the one its resolved path names; empty when it does not.
QString writtenPathRefusal(const char *key, const JobFile::WrittenPath &written)
{
    const QStringList values{shown(written.text), QString::fromLatin1(key)};
    if (written.unfit)
        return Labels::text("jobpathcontrol", "The path ^1 of the key \"^2\" holds a control character (shown as "
                                              "\uFFFD), which a job file cannot carry: a job reads and writes only at "
                                              "the paths it names.", values);
    if (endsAsAFolder(written.text))
        return Labels::text("jobpathfolderend", "The path ^1 of the key \"^2\" ends with \"/\", \"/.\" or "
                                                "\"/..\": it names a folder, not a file.", values);
    return {};
}

// Why the input cannot be read at the job's path; empty when it can.
QString inputRefusal(const Step &step, const Given &given)
{
    const QString &input = given.text;
    if (!step.job.namesImportpath)
        return Labels::text("jobnoinput", "The job names no input file (the key \"importpath\").");
    if (const QString refusal = writtenPathRefusal("importpath", step.job.importpathWritten); !refusal.isEmpty())
        return refusal;
    const QStringList path{shown(input)};
    // As the import will read it: a regular file within the input limit,
    // first at the path as the system walks it.
    Files::ReadResult found;
    using Problem = Files::ReadResult::Problem;
    if (const int walked = systemLookup(input); walked == ENOENT)
        found.problem = Problem::Missing;
    else if (walked == ENOTDIR)
        found = {.problem = Problem::Unreadable, .bytes = {}, .error = Files::systemReason(walked)};
    else
        found = Files::check(FileRef(input), InputLimits::maxImportBytes);
    switch (found.problem) {
    case Problem::None:
        break;
    case Problem::Missing:
        if (holdsUndecodedBytes(input))
            return Labels::text("jobinputnotutf8", "The input path ^1 names no file: the job file holds bytes there "
                                                   "that are not UTF-8 (shown as \uFFFD), and a job file is read as "
                                                   "UTF-8.", path);
        return Labels::text("jobinputmissing", "The input file ^1 does not exist.", path);
    case Problem::NotAFile:
        if (QFileInfo(input).isDir())
            return Labels::text("jobinputfolder", "The input path ^1 names a folder, not a file.", path);
        // Anything else (a FIFO, a device) could block the read or never end.
        return Labels::text("jobinputnotregular", "The input path ^1 is not a regular file.", path);
    case Problem::TooLarge:
        return Labels::text("jobinputtoolarge", "The input file ^1 is larger than ^2 MB, the most a job reads.",
                            {path.first(), megabytes(InputLimits::maxImportBytes)});
    case Problem::Unreadable:
        return Labels::text("jobinputunreadable", "The input file ^1 cannot be read: ^2.", {path.first(), found.error});
    }
    return {};
}

QString exportFormat(const Step &step, const Given &label)
{
    if (label.text.isEmpty())
        return Labels::text("jobnoexportformat", "The job names no export format (the key \"exportformat\").");
    step.exporting->SetFormat(label.text);
    if (!step.exporting->exporter())
        return Labels::text("jobunknownexportformat", "No export format is named ^1.", {label.quoted});
    return {};
}

// The encoding the chosen format's options name, as the file is written in
// it: the first the format writes where they name none of those.
QString ownEncoding(const Step &step, const QStringList &written)
{
    QString chosen;
    DictionaryExtensions::GetString(step.exporting->options(), QStringLiteral("textencoding"), chosen);
    const QString row = rowOf(written, chosen);
    return row.isEmpty() ? written.value(0) : row;
}

QString exportEncoding(const Step &step, const Given &name)
{
    if (name.text.isEmpty())
        return {};
    const QStringList written = step.exporting->textEncodingList();
    const QString encoding = rowOf(written, name.text);
    const QString format = quoted(step.exporting->exporter()->GetLabel());
    const QString writtenList = written.join(QStringLiteral(", "));
    if (encoding.isEmpty() && rowOf(TitleExporterQV().GetTextEncodingList(), name.text).isEmpty()
        && TextEncoding::named(name.text).isNull())
        return Labels::text("jobunknownexportencoding", "The export format ^1 has no text encoding named ^2: it writes ^3.",
                            {format, name.quoted, writtenList});
    // An encoding the format does not write: its file is still the format's.
    if (encoding.isEmpty()) {
        step.tell(Labels::text("jobexportencodingnotwritten", "The export format ^1 does not write the text encoding "
                                                              "^2: it writes ^3, and the job writes ^4.",
                               {format, name.quoted, writtenList, quoted(ownEncoding(step, written))}));
        return {};
    }
    step.exporting->options().setValue(QStringLiteral("textencoding"), encoding);
    return {};
}

QString exportLineEnding(const Step &step, const Given &name)
{
    if (name.text.isEmpty())
        return {};
    const QString ending = rowOf(ExportSession::lineEndingList(), name.text);
    if (ending.isEmpty())
        return Labels::text("jobunknownlineending", "No line ending is named ^1 (the line ends are ^2).",
                            {name.quoted, ExportSession::lineEndingList().join(QStringLiteral(", "))});
    if (step.exporting->fixesLineEnds())
        step.tell(Labels::text("joblineendsfixed",
                               "The export format ^1 fixes its own line ends: the line ending ^2 is not used.",
                               {quoted(step.exporting->exporter()->GetLabel()), quoted(ending)}));
    else if (step.exporting->writesRtf())
        step.tell(Labels::text("joblineendsrtf", "The text encoding \"Unicode RTF\" writes an RTF document, whose "
                                                 "paragraphs end as RTF's do: the line ending ^1 is not used.",
                               {quoted(ending)}));
    else
        step.exporting->options().setValue(QStringLiteral("lineending"), ending);
    return {};
}

// Why the output may not be written at the job's path; empty when it may.
QString outputRefusal(const Step &step, const Given &given)
{
    const QString &output = given.text;
    if (!step.job.namesExportpath)
        return Labels::text("jobnooutput", "The job names no output file (the key \"exportpath\").");
    if (const QString refusal = writtenPathRefusal("exportpath", step.job.exportpathWritten); !refusal.isEmpty())
        return refusal;
    const QStringList path{shown(output)};
    // Written elsewhere, the output would land at a name nobody asked for.
    if (holdsUndecodedBytes(output))
        return Labels::text("joboutputnotutf8", "The output path ^1 holds bytes that are not UTF-8 (shown as \uFFFD): a "
                                                "job file is read as UTF-8, and a job writes only at the path it names.",
                            path);
    const QFileInfo info(output);
    if (info.isSymLink())
        return Labels::text("joboutputlink", "The output path ^1 is a symbolic link; a job writes only at the path it "
                                             "names.", path);
    if (info.isDir())
        return Labels::text("joboutputfolder", "The output path ^1 names a folder, not a file.", path);
    const QString folder = info.path();
    if (const int code = systemLookup(folder); code == ENOENT)
        return Labels::text("joboutputfoldermissing", "The output folder ^1 does not exist.", {shown(folder)});
    else if (code != 0 || !QFileInfo(folder).isDir())
        return Labels::text("joboutputfolderunreachable", "The output folder ^1 cannot be reached: ^2.",
                            {shown(folder), Files::systemReason(code != 0 ? code : ENOTDIR)});
    // The save puts the new file in place of the entry the output names: the
    // job file, by any path or another name of its own (a hard link), would
    // be lost. (An input is read whole before the export, so a job may write
    // over it, converting a file in place.)
    struct stat written {};
    struct stat job {};
    if (::stat(QFile::encodeName(output).constData(), &written) == 0
        && ::stat(QFile::encodeName(step.job.file.path()).constData(), &job) == 0 && written.st_dev == job.st_dev
        && written.st_ino == job.st_ino)
        return Labels::text("joboutputisjob", "The output path ^1 names the job file itself; a job never writes its "
                                              "job file.", path);
    return {};
}

using R = Read;
using S = Stage;
using E = JobRunner::Exit;

const Key table[] = {
    {.name = "importpath", .read = R::Path, .text = &JobFile::importpath, .named = &JobFile::namesImportpath,
     .written = &JobFile::importpathWritten, .stage = S::Input, .check = inputRefusal, .refused = E::InputFailed},
    {.name = "importformat", .read = R::Text, .text = &JobFile::importformat,
     .stage = S::ImportSetting, .check = importFormat, .refused = E::SettingFailed},
    {.name = "importtextencoding", .read = R::Text, .text = &JobFile::importtextencoding,
     .stage = S::ImportSetting, .check = importEncoding, .refused = E::SettingFailed},
    {.name = "importframerate", .read = R::Text, .text = &JobFile::importframerate,
     .stage = S::ImportSetting, .check = importFrameRate, .refused = E::SettingFailed},
    {.name = "exportpath", .read = R::Path, .text = &JobFile::exportpath, .named = &JobFile::namesExportpath,
     .written = &JobFile::exportpathWritten, .stage = S::Output, .check = outputRefusal, .refused = E::ExportFailed},
    {.name = "exportformat", .read = R::Text, .text = &JobFile::exportlistformat,
     .stage = S::ExportFormat, .check = exportFormat, .refused = E::SettingFailed},
    {.name = "exporttextencoding", .read = R::Text, .text = &JobFile::exporttextencoding,
     .stage = S::ExportSetting, .check = exportEncoding, .refused = E::SettingFailed},
    {.name = "exportlineending", .read = R::Text, .text = &JobFile::exportlineending,
     .stage = S::ExportSetting, .check = exportLineEnding, .refused = E::SettingFailed},
    {.name = "applyoffset", .read = R::Boolean, .flag = &JobFile::applyoffset},
    {.name = "offset", .read = R::Text, .text = &JobFile::offset},
    {.name = "tapeoffset", .read = R::Boolean, .flag = &JobFile::tapeoffset},
};

} // namespace

std::span<const Key> all()
{
    return table;
}

Given given(const JobFile &job, const Key &key)
{
    if (!key.text)
        return {};
    const QString &text = job.*key.text;
    return {text, quoted(job.asWritten(QString::fromLatin1(key.name), text))};
}

QString shown(const QString &text)
{
    return Text::oneLine(text);
}

QString quoted(const QString &text)
{
    return QLatin1Char('"') + shown(text) + QLatin1Char('"');
}

QString megabytes(qint64 bytes)
{
    return QString::number(bytes / (1024 * 1024));
}

} // namespace JobFileKeys
