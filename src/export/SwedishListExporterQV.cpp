#include "export/SwedishListExporterQV.h"

#include "export/SkippedBlock.h"
#include "export/StandIns.h"
#include "platform/Text.h"
#include "platform/Labels.h"
#include "timecode/TimecodeDigits.h"
#include "titles/OneTitle.h"

#include <algorithm>
#include <optional>
#include <tuple>
#include <utility>

namespace ExportFormats {
extern const ExportFormat scantitling; // listed in ExportRegistry.cpp
}

namespace {

constexpr ExportOption defaultOptions[] = {
    {"lineending", "Windows"},
    {"textencoding", "Windows Latin1"},
};

} // namespace

constinit const ExportFormat ExportFormats::scantitling = {
    .label = "Scantitling",
    .make = makeExporter<SwedishListExporterQV>,
    .extension = ".txt",
    .options = defaultOptions,
};

SwedishListExporterQV::SwedishListExporterQV() : TitleExporterQV(ExportFormats::scantitling) {}

namespace {

bool isBlank(const QString &line)
{
    return line.trimmed().isEmpty();
}

} // namespace

QString SwedishListExporterQV::convertTCexport(const QString &text)
{
    const QString trimmed = text.trimmed();
    return Text::left(trimmed, 8) + u'.' + Text::mid(trimmed, 10);
}

QString SwedishListExporterQV::convertTC(const QString &text) const
{
    const QString digits = text.trimmed().remove(u'.').remove(u':').remove(u';');
    std::optional<TimeCode> timecode = GetTimeCodeImport();
    if (!timecode)
        return digits;
    timecode->SetTC(Text::leadingInt(digits));
    return timecode->GetText();
}

QByteArray SwedishListExporterQV::ExportEvent()
{
    const QString lineEnd = GetLineEnding();
    TextOutput file = TextFile(lineEnd);
    qint32 number = 0;
    StandIns standIns;
    ForEachTitle([&](const OneTitle &title, qint32 index) {
        if (!IsTimed(title))
            return;
        // An empty text still takes its line, so that every block has one.
        file.line().number(++number) << QStringLiteral(".  ") << convertTCexport(title.GetInPoint())
                                     << QStringLiteral("  ") << convertTCexport(title.GetOutPoint());
        // Readers take the blanks around a line for none of its text: a line
        // is written without them, and a line of blanks alone not at all.
        file.line(standIns.withoutPadding(title.TextClean(), index + 1).replace(u'\r', lineEnd));
        file.line();
    });
    Warn(standIns.message());
    return file.take();
}

void SwedishListExporterQV::ImportEvent(const QString &text)
{
    titles.clear();
    const QStringList blocks = Text::withoutTrailingBlankLines(Text::fileToCR(text)).split(QStringLiteral("\r\r"));
    qint32 skipped = 0;
    qsizetype number = 0; // titles read or skipped for their time
    const TimecodeDigits::LabelRate labels = ImportLabelRate();
    qint32 blockLine = 1; // where the block begins in the text, from 1
    std::optional<std::pair<qint32, QString>> firstSkipped;
    qsizetype timingInText = 0; // titles whose text holds a time line
    std::tuple<qsizetype, QString, QString> firstTiming;
    for (const QString &block : blocks) {
        QStringList lines = block.split(u'\r');
        qint32 line = std::exchange(blockLine, blockLine + qint32(lines.size()) + 1);
        // The empty line this list writes for a title without text makes the
        // next block start with empty lines; its header follows them.
        while (!lines.isEmpty() && isBlank(lines.first())) {
            lines.removeFirst();
            ++line;
        }
        if (lines.isEmpty())
            continue;
        const qsizetype unreadable = unreadabletimes.size();
        if (std::shared_ptr<OneTitle> title = readBlock(lines, number + 1, labels)) {
            titles << title;
            ++number;
            // A line of blanks between two blocks joins the second to the
            // first, as the format has it: the title is named.
            const qsizetype timing = SkippedBlock::joinedTimeLine(lines, 1);
            if (timing >= 0 && timingInText++ == 0)
                firstTiming = {number, SkippedBlock::quoted(lines.value(1)), SkippedBlock::quoted(lines[timing])};
        } else if (unreadabletimes.size() > unreadable) {
            ++number;
        } else if (++skipped == 1) {
            firstSkipped.emplace(line, SkippedBlock::quoted(lines.first()));
        }
    }
    if (titles.isEmpty() && unreadabletimes.isEmpty() && !isBlank(text))
        throw ExportError(Labels::text("scantitlingnoblock", "no title block was found: a Scantitling block begins "
                                                             "with a line of its number, its in time and its out time"));
    if (timingInText > 0)
        Warn(SkippedBlock::timingInText(timingInText, std::get<0>(firstTiming), std::get<1>(firstTiming),
                                        std::get<2>(firstTiming)));
    if (skipped == 0)
        return;
    const QString where = SkippedBlock::where(firstSkipped->first, firstSkipped->second, skipped == 1);
    if (skipped == 1)
        Warn(Labels::text("scantitlingskippedone",
                          "1 block was skipped: its first line holds no number, in time and out time.")
             + u' ' + where);
    else
        Warn(Labels::text("scantitlingskippedmany",
                          "^1 blocks were skipped: their first lines hold no number, in time and out time.",
                          {QString::number(skipped)})
             + u' ' + where);
}

std::shared_ptr<OneTitle> SwedishListExporterQV::readBlock(const QStringList &lines, qsizetype number,
                                                           TimecodeDigits::LabelRate labels)
{
    // Pieces of the header are separated by blanks, a tab among them: number,
    // in, out.
    const QStringList pieces = QString(lines.first()).replace(u'\t', u' ').split(u' ', Qt::SkipEmptyParts);
    if (pieces.size() < 3 || !TimecodeDigits::isLabelOrNotSet(pieces[1]) || !TimecodeDigits::isLabelOrNotSet(pieces[2]))
        return nullptr;
    // A title whose point is not set is kept untimed; one whose label the
    // rule refuses is skipped. Both are named.
    QString in = pieces[1];
    QString out = pieces[2];
    const LabelPoints read = ReadLabels(in, out, labels, number, lines.value(1).trimmed());
    if (read == LabelPoints::Refused)
        return nullptr;
    auto title = std::make_shared<OneTitle>(style);
    if (read == LabelPoints::Read)
        title->SetInOut(convertTC(in), convertTC(out));
    title->SetItemFilename(Text::leadingInt(pieces[0]), false);
    QStringList text;
    for (qsizetype i = 1; i < lines.size(); ++i)
        text << lines[i].trimmed();
    AddTextLines(*title, text);
    return title;
}
