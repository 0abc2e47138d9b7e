#include "import/DSConverter.h"

#include "import/ConverterTime.h"
#include "import/ReaderContext.h"

namespace {

const QString beginMarker = QStringLiteral("<begin subtitles>");
const QString endMarker = QStringLiteral("<end subtitles>");

// Where the line that is only marker (blanks around it, letter case
// ignored) begins, at or after from; -1 without one. A marker inside a
// line of text is text.
qsizetype markerLine(const QString &text, const QString &marker, qsizetype from)
{
    for (qsizetype at = text.indexOf(marker, from, Qt::CaseInsensitive); at >= 0;
         at = text.indexOf(marker, at + 1, Qt::CaseInsensitive)) {
        const qsizetype start = text.lastIndexOf(u'\r', at) + 1;
        qsizetype end = text.indexOf(u'\r', at);
        if (end < 0)
            end = text.size();
        if (start >= from && QStringView(text).sliced(start, end - start).trimmed().size() == marker.size())
            return start;
    }
    return -1;
}

// The text after the first begin marker's line, up to the last end
// marker's line before a second begin marker's (or up to that one); empty
// without a begin marker. An end marker line before the last stands among
// the titles: a title's text holds it, and the titles after it are read.
QString subtitleSection(const QString &text)
{
    const qsizetype begin = markerLine(text, beginMarker, 0);
    if (begin < 0)
        return {};
    const qsizetype from = text.indexOf(beginMarker, begin, Qt::CaseInsensitive) + beginMarker.size();
    const qsizetype again = markerLine(text, beginMarker, from);
    qsizetype end = again;
    for (qsizetype at = markerLine(text, endMarker, from); at >= 0 && (again < 0 || at < again);
         at = markerLine(text, endMarker, at + 1))
        end = at;
    return text.mid(from, end < 0 ? -1 : end - from);
}

} // namespace

namespace ImportFormats {
extern const ImportFormat avidDS; // listed in ImportFormats.cpp
}
namespace ExportFormats {
extern const ExportFormat avidDS; // listed in ExportRegistry.cpp
}

constinit const ImportFormat ImportFormats::avidDS = {
    .label = "Avid DS",
    .converter = makeConverter<DSConverter>,
    .exportRow = &ExportFormats::avidDS,
};

DSConverter::DSConverter() : cTitlelistConverter(ImportFormats::avidDS) {}

void DSConverter::DoConvert(const QString &text)
{
    ReaderContext run(*this);
    const QStringList blocks = ReaderContext::blocks(subtitleSection(text));
    const qint32 last = qint32(blocks.size()) - 1;
    qint32 kept = 0;
    // Block 0 is what stands on the begin marker's own line and after it up
    // to the first empty line: never a title.
    for (qint32 i = 1; i <= last; ++i) {
        if (blocks[i].isEmpty())
            continue;
        const QStringList lines = ReaderContext::lines(blocks[i]);
        cTitle title;
        const QStringList times = ReaderContext::words(lines[0]);
        title.start = ConverterTime::labelPoint(title, Tc(), times.value(0));
        title.ende = ConverterTime::labelPoint(title, Tc(), times.value(1));
        for (qsizetype l = 1; l < lines.size(); ++l) {
            if (!lines[l].isEmpty())
                title.lines << lines[l];
        }
        // A timing line alone is a title without text, as the export writes one.
        if (!title.lines.isEmpty() || !title.start.isEmpty() || !title.ende.isEmpty()) {
            title.eventnr = ++kept;
            titlelist.titles.append(title);
        }
        ProgressStep(i, last);
        if (UserCancelled())
            break;
    }
    run.CloseTold(text);
}
