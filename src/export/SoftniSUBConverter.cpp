#include "export/SoftniSUBConverter.h"

#include "export/StandIns.h"
#include "platform/Text.h"
#include "platform/Labels.h"
#include "titles/OneTitle.h"

#include <QStringTokenizer>

#include <utility>

namespace ExportFormats {
extern const ExportFormat softniSub; // listed in ExportRegistry.cpp
}

namespace {

constexpr ExportOption defaultOptions[] = {
    {"textencoding", "DOS Latin1"},
    {"applyoffset", true},
    {"applyoffsetvalue", "00:00:00:00"},
};

} // namespace

constinit const ExportFormat ExportFormats::softniSub = {
    .label = "SoftNI SUB",
    .make = makeExporter<SoftniSUBConverter>,
    .extension = ".sub",
    .options = defaultOptions,
};

SoftniSUBConverter::SoftniSUBConverter() : TitleExporterQV(ExportFormats::softniSub) {}

namespace {

constexpr QChar timingSeparator = u'\\';
// After a line of only this mark (letter case ignored) nothing is read.
const QString endMark = QStringLiteral("*CODE*");
// What begins a line of other programs' marks: italics, a line's place.
const QStringList italicStarts = {QStringLiteral("{"), QStringLiteral("}"), QStringLiteral("["), QStringLiteral("<up")};

// A timing line holds a ":" (the writer's form, HH:MM:SS.FF).
bool isTimingLine(const QString &line)
{
    return TimecodeDigits::isLabelPair(line, timingSeparator) && line.contains(u':');
}

// A text line without the marks of other programs, italics as tags.
QString textLine(QString line)
{
    if (Text::startsWithIgnoreCase(line, QStringLiteral("<up")))
        line = Text::mid(line, 7);
    if (line.startsWith(u'{') || line.startsWith(u'}'))
        return QStringLiteral("<i>") + line.mid(1) + QStringLiteral("</i>");
    if (line.startsWith(u'[')) {
        line.remove(0, 1);
        const qsizetype close = line.indexOf(u']');
        if (close >= 0)
            line.remove(close, 1);
        return QStringLiteral("<i>") + line + QStringLiteral("</i>");
    }
    return line;
}

// Whether a reader could take line for a mark (a line that begins like
// one, or holds the end mark's "*" or the timing line's "\\"): the others
// are written as they stand.
bool mayReadAsMark(QStringView line)
{
    const QChar first = line.isEmpty() ? QChar() : line.front();
    return first == u'{' || first == u'}' || first == u'[' || first == u'<' || StandIns::indexOfAscii(line, '*') >= 0
        || StandIns::indexOfAscii(line, '\\') >= 0;
}

// The format has no escape: a line its readers take for a mark is written
// with a blank in front, the end mark with one inside, and a line of a
// timing line's form (blanks beside its labels are no part of them) with
// "/" between its halves, so that every reader keeps it as text.
QString textLineWritten(const QString &line, StandIns &standIns, qint32 title)
{
    QString text = line;
    if (line.trimmed().compare(endMark, Qt::CaseInsensitive) == 0) {
        text = standIns.replaced(line, endMark, QStringLiteral("* code*"), title);
    } else if (isTimingLine(line)) {
        text.replace(timingSeparator, u'/');
        standIns.note(title, line, text);
    }
    return standIns.unstarted(text, italicStarts, title);
}

} // namespace

QString SoftniSUBConverter::ConvertTC(const QString &text)
{
    return Text::left(text, 8) + u'.' + Text::right(text, 2);
}

void SoftniSUBConverter::ImportEvent(const QString &text)
{
    titles.clear();
    const QString content = Text::fileToCR(text);
    auto title = std::make_shared<OneTitle>(style);
    const TimecodeDigits::LabelRate labels = ImportLabelRate();
    qsizetype number = 0;
    for (const QString &line : content.split(u'\r')) {
        if (line.trimmed().compare(endMark, Qt::CaseInsensitive) == 0)
            break;
        if (line.trimmed().isEmpty())
            continue;
        if (!isTimingLine(line)) {
            // A line of a prefix only shows nothing: as an empty line it would end the block.
            if (const QString text = textLine(line); !text.isEmpty())
                title->AddTextLine(text);
            continue;
        }
        QStringList points = line.split(timingSeparator);
        ++number;
        // A title whose point is not set is kept untimed (skipped without
        // text); one whose label the rule refuses is skipped. Both are named.
        const QString text = title->GetText();
        const LabelPoints read =
            ReadLabels(points[0], points[1], labels, number, text.section(u'\r', 0, 0), text.isEmpty());
        if (read == LabelPoints::Refused) {
            title = std::make_shared<OneTitle>(style);
            continue;
        }
        if (read == LabelPoints::Read)
            title->SetInOut(points[0].replace(u'.', u':'), points[1].replace(u'.', u':'));
        titles << std::exchange(title, std::make_shared<OneTitle>(style));
    }
    // Text after the last timing line belongs to no title.
    if (titles.isEmpty() && unreadabletimes.isEmpty() && !text.trimmed().isEmpty())
        throw ExportError(Labels::text("softninotiming", "no timing line (in\\out as HH:MM:SS.FF\\HH:MM:SS.FF) was found"));
}

QByteArray SoftniSUBConverter::ExportEvent()
{
    TextOutput file = TextFile(QStringLiteral("\r\n"));
    const Clock clock = RunClock();
    StandIns standIns;
    ForEachTitle([&](const OneTitle &title, qint32 index) {
        // Every title is written: one without timing at zero plus the offset.
        // A line of blanks is no line to a reader.
        // Most lines hold nothing a reader could take for a mark, which is
        // seen at a look.
        const QString text = standIns.withoutBlankLines(title.TextClean(), index + 1);
        for (const QStringView line : QStringTokenizer(text, u'\r')) {
            if (mayReadAsMark(line))
                file.line(textLineWritten(line.toString(), standIns, index + 1));
            else if (!text.isEmpty()) // an empty text has no line at all
                file.line(line);
        }
        file.line(ConvertTC(TimeCodeOf(title.GetInPoint(), clock).GetText())) << timingSeparator
            << ConvertTC(TimeCodeOf(title.GetOutPoint(), clock).GetText());
    });
    Warn(standIns.message());
    return file.take();
}
