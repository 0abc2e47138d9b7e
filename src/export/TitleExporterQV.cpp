// The contract of TitleExporterQV: the calling operations that run the hooks
// and supply their fall-backs.
#include "export/TitleExporterQV.h"

#include "platform/Interaction.h"
#include "platform/Labels.h"
#include "titles/OneTitle.h"
#include "titles/TitleListText.h"

#include <QCoreApplication>
#include <QIODevice>
#include <QThread>

#include <utility>

TitleExporterQV::TitleExporterQV() = default;
TitleExporterQV::TitleExporterQV(const ExportFormat &format) : format_(&format) {}
TitleExporterQV::~TitleExporterQV() = default;

// Clears the reports of the last run, lets ExportEvent make the bytes, then turns what was noted
// on the way into warnings. The result is empty when a stream took the bytes.
QByteArray TitleExporterQV::Export()
{
    // The pointer is the GUI thread's: a run on a worker leaves it to its caller.
    const QCoreApplication *application = QCoreApplication::instance();
    const bool pointer = application && QThread::currentThread() == application->thread();
    // Tied to the scope, so the wait cursor is also taken back when ExportEvent or the write below
    // throws.
    struct Arrow {
        bool on;
        explicit Arrow(bool on) : on(on)
        {
            if (on)
                Interaction::current().setWaitCursor(true);
        }
        ~Arrow()
        {
            if (on)
                Interaction::current().setWaitCursor(false);
        }
    } arrow(pointer);
    if (documentfacts) {
        const QString path = documentfacts->folderPath();
        exportfolder = path.isEmpty() ? FileRef() : FileRef(path);
    }
    warnings.clear();
    uncoded_.clear();
    written_ = 0;
    cut_.clear();
    dumpstring = ExportEvent();
    // A format that returns its bytes whole has them written here.
    if (stream && !dumpstring.isEmpty()) {
        // A short write counts as failure: the run ends with the device's message and the warnings
        // below are not added.
        if (stream->write(dumpstring) != dumpstring.size())
            throw ExportError(stream->errorString());
        // Emptied so that bytes already on the stream are not handed back as well.
        dumpstring.clear();
    }
    // Only after ExportEvent is it known which characters the encoding could not hold, so the
    // summary is made here.
    if (!uncoded_.isEmpty())
        Warn(Labels::text("exportuncoded", "^1 cannot be written in \"^2\"; each was written as \"?\".",
                          {uncoded_.summary(titles), GetTextEncodingName()}));
    Warn(cut_.message());
    return dumpstring;
}

void TitleExporterQV::counted(const OneTitle &title, qint32 index)
{
    // The index counts from 0 and the report from 1: index 4 is noted as title 5.
    if (title.CutTextRead())
        cut_.add(index + 1);
}

void TitleExporterQV::Warn(const QString &message)
{
    // Empty messages are dropped, so callers may pass a message without checking it, and a
    // repeated one is kept once.
    if (!message.isEmpty() && !warnings.contains(message))
        warnings.append(message);
}

QString TitleExporterQV::GetLabel() const
{
    return GetLabelEvent();
}

bool TitleExporterQV::IsBinary() const
{
    return IsBinaryEvent();
}

bool TitleExporterQV::NeedsDocumentWindow() const
{
    return NeedsDocumentWindowEvent();
}

QString TitleExporterQV::GetDefaultName() const
{
    const QString name = GetDefaultNameEvent();
    // With a document named Film and the label Text, a format with the extension .txt gives
    // Film.txt, and one without an extension gives "Film Text".
    return name.isEmpty() ? documentname + u' ' + GetLabel() : name;
}

FileRef TitleExporterQV::GetDefaultPath() const
{
    // The format's own folder wins, then the document's folder; a null result means neither is
    // known.
    const FileRef folder = GetDefaultPathEvent();
    if (!folder.isNull())
        return folder;
    return document.isNull() ? FileRef() : document.parent();
}

QString TitleExporterQV::GetCreator() const
{
    const QString creator = GetCreatorEvent();
    return creator.isEmpty() ? QStringLiteral("ttxt") : creator;
}

QString TitleExporterQV::GetType() const
{
    const QString type = GetTypeEvent();
    return type.isEmpty() ? QStringLiteral("TEXT") : type;
}

std::optional<Dictionary> TitleExporterQV::GetDefaultDict() const
{
    return GetDefaultDictEvent();
}

QString TitleExporterQV::GetLabelEvent() const
{
    return format_ ? QString::fromUtf8(format_->label) : QString();
}

QString TitleExporterQV::GetDefaultNameEvent() const
{
    // An empty name makes GetDefaultName fall back to the label.
    if (!format_ || !format_->extension)
        return {};
    return documentname + QString::fromUtf8(format_->extension);
}

std::optional<Dictionary> TitleExporterQV::GetDefaultDictEvent() const
{
    // No dictionary at all, rather than an empty one, tells the caller that the format has no
    // options.
    if (!format_ || !format_->options)
        return std::nullopt;
    Dictionary defaults;
    for (const ExportOption &option : *format_->options) {
        const QString key = QString::fromUtf8(option.key);
        // An option without a text is a switch, and its default is stored as a boolean.
        if (option.text)
            defaults.setValue(key, QString::fromUtf8(option.text));
        else
            defaults.setValue(key, option.on);
    }
    return defaults;
}

QString TitleExporterQV::Import(const QString &text)
{
    return ImportWith([&] { ImportEvent(text); });
}

QString TitleExporterQV::Import(const TextPieces &text)
{
    return ImportWith([&] { ImportEventInPieces(text); });
}

// Joins the pieces for a reader that takes the text whole, so implementing ImportEvent alone
// serves both forms of Import.
void TitleExporterQV::ImportEventInPieces(const TextPieces &text)
{
    ImportEvent(TextPiece::joined(text));
}

// Runs the given hook with fresh reports and returns the sources of all titles as one text. The
// titles are not cleared here: a hook that does not clear them adds to those already held.
template <class Hook>
QString TitleExporterQV::ImportWith(Hook hook)
{
    warnings.clear();
    unreadabletimes.clear();
    runontimes.clear();
    hook();
    // Joined as they are visited, into a text of the size they make: a long
    // list's blocks are not copied into a list first.
    const QString separator = TitleListText::GetSep();
    // Starting one separator short makes n blocks count n-1 separators: with a separator of 2 and
    // blocks of 5 and 7 characters, -2 + 7 + 9 = 14. Without blocks the size stays negative, hence
    // the qMax below.
    qsizetype size = -separator.size();
    titles.forEachSource([&](QStringView block) { size += separator.size() + block.size(); });
    QString joined;
    joined.reserve(qMax<qsizetype>(size, 0));
    bool first = true;
    titles.forEachSource([&](QStringView block) {
        if (!std::exchange(first, false))
            joined += separator;
        joined += block;
    });
    return joined;
}

// Drops empty lines except a last one: "A", "", "B", "" adds "A", "B" and "".
void TitleExporterQV::AddTextLines(OneTitle &title, const QStringList &lines)
{
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (!lines[i].isEmpty() || i == lines.size() - 1)
            title.AddTextLine(lines[i]);
    }
}

// Both points must be set; a title with only an in point counts as untimed.
bool TitleExporterQV::IsTimed(const OneTitle &title)
{
    return !title.GetInPoint().isEmpty() && !title.GetOutPoint().isEmpty();
}
