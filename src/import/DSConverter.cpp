#include "import/DSConverter.h"

#include "import/ConverterTime.h"
#include "import/ReaderContext.h"

namespace {

const QString beginMarker = QStringLiteral("<begin subtitles>");
const QString endMarker = QStringLiteral("<end subtitles>");

// The text before the first occurrence of marker; all of it without one.
QString before(const QString &text, const QString &marker)
{
    const qsizetype at = text.indexOf(marker, 0, Qt::CaseInsensitive);
    return at < 0 ? text : text.left(at);
}

// The text after the first begin marker, up to the end marker (or a second
// begin marker); empty without a begin marker.
QString subtitleSection(const QString &text)
{
    const qsizetype begin = text.indexOf(beginMarker, 0, Qt::CaseInsensitive);
    if (begin < 0)
        return {};
    return before(before(text.mid(begin + beginMarker.size()), beginMarker), endMarker);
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
