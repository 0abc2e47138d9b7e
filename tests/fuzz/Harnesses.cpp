#include "Harnesses.h"

#include "FuzzInvariants.h"

#include "document/DocumentState.h"
#include "document/LegacyDocumentFile.h"
#include "document/XmlDocumentFile.h"
#include "export/ExportSession.h"
#include "export/StoredDocumentFacts.h"
#include "import/ConversionRefused.h"
#include "import/ImportContent.h"
#include "import/ImportEncodings.h"
#include "import/ImportFormats.h"
#include "import/ImportReader.h"
#include "import/ImportSession.h"
#include "import/cTitlelistConverter.h"
#include "platform/Text.h"
#include "platform/TextEncoding.h"
#include "rtf/RTFtext.h"
#include "rtf/RtfParser.h"
#include "rtf/RtfWriter.h"
#include "style/Subtitle.h"
#include "support/DictionaryExtensions.h"
#include "support/XMLDictionary.h"
#include "timecode/TimeCode.h"
#include "timecode/TimeCodeOld.h"
#include "tools/JobFile.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace FuzzHarness {

namespace {

const QSize kScreen(1920, 1080);

FileRef written(const QString &name, QByteArrayView bytes)
{
    const FileRef file = FuzzInvariants::scratchFile(name);
    QFile out(file.path());
    if (out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        out.write(bytes.data(), bytes.size());
    return file;
}

// The fonts the RTF reader takes as installed: fixed, so that a run does not
// depend on the machine.
bool installed(const QString &name)
{
    return name.compare(QLatin1String("Helvetica"), Qt::CaseInsensitive) == 0;
}

RTFtext textOf(const QByteArray &rtf)
{
    RtfParser parser;
    parser.SetInstalledFonts(installed);
    RTFtext text;
    parser.Parse(rtf, text);
    return text;
}

QString rewritten(const QByteArray &rtf)
{
    RtfParser parser;
    parser.SetInstalledFonts(installed);
    RtfWriter writer;
    writer.SetExportFolderItem(FuzzInvariants::scratchFile(QStringLiteral("rewritten.rtf")));
    parser.Parse(rtf, writer);
    return writer.Dump();
}

// The rate names of the timecode.
const char *const kRates[] = {"23.98", "24", "25", "29.97 DF", "29.97 NDF", "30", "50", "59.94"};

TimeCode at(const char *rate)
{
    TimeCode tc;
    tc.SetFps(QString::fromLatin1(rate), false);
    return tc;
}

} // namespace

QString documentXml(QByteArrayView input)
{
    DocumentState state;
    const FileRef file = written(QStringLiteral("input.crn"), input);
    if (!XmlDocumentFile::openxmldocument(state, file, kScreen).ok)
        return {};
    return FuzzInvariants::documentReopens(state);
}

QString legacyDocument(QByteArrayView input)
{
    DocumentState state;
    if (!LegacyDocumentFile::read(state, input.toByteArray(), kScreen).ok)
        return {};
    DocumentState back;
    if (!LegacyDocumentFile::read(back, LegacyDocumentFile::write(state), kScreen).ok
        || back.titlelist != state.titlelist)
        return QStringLiteral("a written legacy document does not read back");
    return FuzzInvariants::documentReopens(state);
}

QString rtf(QByteArrayView input)
{
    const RTFtext read = textOf(input.toByteArray());
    if (Text::length(read.text) != read.italictext.size())
        return QStringLiteral("the italic map does not have a letter per character");
    // What the writer makes of a document reads back as the same text, and
    // written again as the same text and italics. (Its bytes may differ: the
    // writer groups the control words as the states reach it, and a reread
    // document sends one state per word.)
    // The writer writes characters below 128 as they are, and the reader skips
    // the byte 3 wherever it stands: a U+0003 does not come back.
    const QString once = rewritten(input.toByteArray());
    const RTFtext back = textOf(once.toLatin1());
    if (back.text != Text::toCR(read.text).remove(QChar(3)))
        return QStringLiteral("a written RTF document reads back as other text");
    const RTFtext backAgain = textOf(rewritten(once.toLatin1()).toLatin1());
    if (backAgain.text != back.text || backAgain.italictext != back.italictext)
        return QStringLiteral("a written RTF document written again reads back otherwise");
    return {};
}

QString styleBlock(QByteArrayView input)
{
    Subtitle style;
    style.restore(input.toByteArray());
    const QString outside = FuzzInvariants::styleOutsideLimits(style);
    if (!outside.isEmpty())
        return outside;
    Subtitle fromBlock;
    fromBlock.restore(style.backup());
    if (fromBlock.backup() != style.backup())
        return QStringLiteral("a restored block does not give the same block");
    Subtitle fromDictionary;
    fromDictionary.RestoreFromDict(style.BackupToDict());
    if (XMLDictionary::ExportXMLString(fromDictionary.BackupToDict())
        != XMLDictionary::ExportXMLString(style.BackupToDict()))
        return QStringLiteral("the style's dictionary does not give the same style");
    return {};
}

QString titleList(QByteArrayView input)
{
    return FuzzInvariants::titleList(QString::fromUtf8(input));
}

QString timecode(QByteArrayView input)
{
    const QString text = QString::fromUtf8(input);
    for (const char *rate : kRates) {
        TimeCode read = at(rate);
        const bool valid = read.IsTC(text);
        read.SetText(text);
        const QString label = read.GetText();
        TimeCode again = at(rate);
        again.SetText(label);
        if (again.GetFrames() != read.GetFrames() || again.GetText() != label)
            return QStringLiteral("the label %1 does not read back at %2").arg(label, QLatin1String(rate));
        if (valid && read.GetFrames() != 0 && !again.IsTC(label))
            return QStringLiteral("the label %1 of a timecode is no timecode at %2").arg(label, QLatin1String(rate));
        TimeCode sum = read.Clone();
        sum.Plus(again);
        sum.Minus(again);
        if (sum.GetFrames() != read.GetFrames())
            return QStringLiteral("adding and taking away %1 changed the frames at %2").arg(label, QLatin1String(rate));
        // The other text readers: no invariant of their own beyond the sanitizers'.
        TimeCode other = at(rate);
        other.SetTextDLP(text);
        other.GetTextQT();
        other.GetTextSeconds();
        other.SetKey(text);
        other.GetKey();
    }
    return {};
}

QString importFormat(const char *label, QByteArrayView input)
{
    const ImportFormat *format = ImportFormats::find(QString::fromLatin1(label));
    if (!format || !format->converter)
        return QStringLiteral("no converter is named %1").arg(QLatin1String(label));
    const std::unique_ptr<cTitlelistConverter> converter = format->converter();
    TimeCodeOld tc(25.0);
    converter->documentname = QStringLiteral("fuzz");
    converter->framerate = 25.0;
    converter->tc = &tc;
    converter->clipnames = true;
    converter->userencoding = TextEncoding::utf8();
    converter->charactercount = 72;
    const QByteArray bytes(input.data(), input.size());
    try {
        converter->Convert(converter->binaryfile ? ImportContent::fromBytes(bytes)
                                                 : ImportContent::fromText(QString::fromUtf8(bytes)),
                           QString());
    } catch (const ConversionRefused &) {
        // A file without any timed title: the session reports it as a failure.
        return {};
    }
    return FuzzInvariants::titleList(converter->titlelist.dump(true));
}

const QStringList &textImportFormats()
{
    static const QStringList labels = [] {
        QStringList text;
        for (const ImportFormat *format : ImportFormats::rows()) {
            if (!format->binary)
                text << QString::fromUtf8(format->label);
        }
        return text;
    }();
    return labels;
}

namespace {

// The lines of a written file, which ends them with CR LF (a title's own
// line feed stays inside its line).
QStringList linesOf(const QByteArray &bytes)
{
    return QString::fromUtf8(bytes).split(QStringLiteral("\r\n"));
}

// Whether every entry of a written SubRip file has its times in the form
// HH:MM:SS,mmm --> HH:MM:SS,mmm: each entry is its number, its times and
// its text lines up to an empty line.
bool subripTimesWellFormed(const QByteArray &bytes)
{
    static const QRegularExpression times(QStringLiteral("^\\d{2,}:\\d\\d:\\d\\d,\\d{3} --> \\d{2,}:\\d\\d:\\d\\d,\\d{3}$"));
    const QStringList lines = linesOf(bytes);
    for (qsizetype i = 0; i + 1 < lines.size();) {
        if (!times.match(lines[i + 1]).hasMatch())
            return false;
        for (i += 2; i < lines.size() && !lines[i].isEmpty(); ++i) {
        }
        ++i;
    }
    return true;
}

// Whether every event line of a written script has its start and end in the
// form H:MM:SS.cc.
bool scriptTimesWellFormed(const QByteArray &bytes)
{
    static const QRegularExpression time(QStringLiteral("^\\d+:\\d\\d:\\d\\d\\.\\d\\d$"));
    for (const QString &line : linesOf(bytes)) {
        if (!line.startsWith(QLatin1String("Dialogue: ")))
            continue;
        const QStringList fields = line.split(u',');
        if (fields.size() < 3 || !time.match(fields[1]).hasMatch() || !time.match(fields[2]).hasMatch())
            return false;
    }
    return true;
}

// The titles of an import written as SubRip and as a script at one of the
// document rates, chosen by the file's size: every time written in its
// form, whatever the titles hold.
QString writtenAgain(const QString &titlelist, qsizetype choice)
{
    const QStringList rates = TimeCode::rateNames();
    auto document = std::make_shared<StoredDocumentFacts>();
    document->titlelist = titlelist;
    document->style->framerate = rates.at(choice % rates.size());
    const struct {
        const char *label;
        bool (*wellFormed)(const QByteArray &);
    } writers[] = {{"Subrip", subripTimesWellFormed}, {"Substation Alpha", scriptTimesWellFormed}};
    for (const auto &writer : writers) {
        ExportSession session;
        session.SetFormat(QLatin1String(writer.label));
        session.SetDocument(document);
        Dictionary options = session.options(); // the session's own, shared
        options.setValue(QStringLiteral("textencoding"), QStringLiteral("UTF-8"));
        const ExportSession::Result result = session.Preview();
        if (result.status == ExportSession::Status::Done && !writer.wellFormed(result.bytes))
            return QStringLiteral("%1 at %2 wrote a time out of its form")
                .arg(QLatin1String(writer.label), document->style->framerate);
    }
    return {};
}

// The file imported as the format with that label, in that encoding, then
// written again.
QString imported(const QString &label, const QString &encoding, QByteArrayView file)
{
    ImportSession session;
    session.setFormat(label);
    session.setEncoding(encoding);
    session.setFrameRate(QStringLiteral("25"));
    const ImportStatus status = session.importFile(written(QStringLiteral("input.txt"), file));
    if (!status.ok())
        return session.titlelist().isEmpty()
                   ? QString()
                   : QStringLiteral("a failed import as %1 left titles behind").arg(label);
    QString broken = FuzzInvariants::titleList(session.titlelist());
    if (broken.isEmpty())
        broken = writtenAgain(session.titlelist(), file.size());
    return broken.isEmpty() ? QString() : label + QStringLiteral(" in ") + encoding + QStringLiteral(": ") + broken;
}

// The label of the input's first line and the rest; no label where that
// line names no text format.
std::pair<QString, QByteArrayView> labelled(QByteArrayView input)
{
    const qsizetype end = input.indexOf('\n');
    if (end < 0)
        return {};
    const QString label = QString::fromUtf8(input.first(end));
    if (!textImportFormats().contains(label))
        return {};
    return {label, input.sliced(end + 1)};
}

} // namespace

QString importText(QByteArrayView input)
{
    const auto [label, file] = labelled(input);
    if (label.isEmpty())
        return {};
    return imported(label, QStringLiteral("UTF-8"), file);
}

QByteArray labelledInput(const QString &label, const QByteArray &file)
{
    return label.toUtf8() + '\n' + file;
}

const QStringList &otherImportEncodings()
{
    static const QStringList names = [] {
        QStringList other = ImportEncodings::names();
        other.removeIf([](const QString &name) {
            return ImportEncodings::find(name) == TextEncoding::utf8();
        });
        return other;
    }();
    return names;
}

QString importEncodedText(QByteArrayView input)
{
    const auto [label, rest] = labelled(input);
    if (label.isEmpty() || rest.isEmpty())
        return {};
    const QString encoding = otherImportEncodings().at(quint8(rest.front()) % otherImportEncodings().size());
    return imported(label, encoding, rest.sliced(1));
}

QString preferences(QByteArrayView input)
{
    Dictionary settings;
    if (!XMLDictionary::LoadXML(settings, written(QStringLiteral("preferences.xml"), input)))
        return {};
    Dictionary storedStyle;
    if (DictionaryExtensions::GetDictionary(settings, QStringLiteral("style"), storedStyle)) {
        Subtitle style;
        style.RestoreFromDict(storedStyle);
        const QString outside = FuzzInvariants::styleOutsideLimits(style);
        if (!outside.isEmpty())
            return outside;
    }
    const QString text = XMLDictionary::ExportXMLString(settings);
    Dictionary back;
    if (!XMLDictionary::LoadXML(back, text) || XMLDictionary::ExportXMLString(back) != text)
        return QStringLiteral("a preferences file written again does not read back as the same");
    return {};
}

QString jobFile(QByteArrayView input)
{
    const JobFile job = JobFile::open(written(QStringLiteral("input.job"), input));
    if (!job.loaded)
        return job.importformat.isEmpty() && job.exportlistformat.isEmpty() && job.importpath.isEmpty()
                   ? QString()
                   : QStringLiteral("a job file that did not load gave values");
    // Whatever the file says, both paths name a place from the root, with no
    // "." or ".." segment left to walk elsewhere: one stands only after a
    // name that is no folder there, for the system to refuse.
    for (const QString &path : {job.importpath, job.exportpath}) {
        const QStringList segments = path.split(u'/');
        const auto dot = std::find_if(segments.cbegin(), segments.cend(), [](const QString &segment) {
            return segment == QLatin1String(".") || segment == QLatin1String("..");
        });
        const bool walkedPastAFolder =
            dot != segments.cend() && QFileInfo(QStringList(segments.cbegin(), dot).join(u'/')).isDir();
        if (!path.startsWith(u'/') || walkedPastAFolder || path.contains(QLatin1String("//")))
            return QStringLiteral("the job path %1 is not absolute and clean").arg(path);
    }
    return {};
}

} // namespace FuzzHarness
