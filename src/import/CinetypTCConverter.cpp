#include "import/CinetypTCConverter.h"

#include "import/ConverterTime.h"
#include "import/ReaderContext.h"
#include "platform/Text.h"
#include "timecode/TimeCodeOld.h"

namespace ImportFormats {
extern const ImportFormat cinetypTimeCode; // listed in ImportFormats.cpp
}
namespace ExportFormats {
extern const ExportFormat cinetypTimecode; // listed in ExportRegistry.cpp
}

constinit const ImportFormat ImportFormats::cinetypTimeCode = {
    .label = "Cinetyp TimeCode",
    .converter = makeConverter<CinetypTCConverter>,
    .exportRow = &ExportFormats::cinetypTimecode,
};

CinetypTCConverter::CinetypTCConverter() : cTitlelistConverter(ImportFormats::cinetypTimeCode) {}

std::optional<QString> CinetypTCConverter::convertTC(const QString &timecode) const
{
    const QString trimmed = timecode.trimmed();
    if (!tc || trimmed.isEmpty())
        return QString(trimmed).remove(u'.');
    const std::optional<qint32> label = ConverterTime::labelOf(*tc, trimmed);
    if (!label)
        return std::nullopt;
    return tc->TCtoText(*label);
}

void CinetypTCConverter::DoConvert(const QString &text)
{
    ReaderContext run(*this);
    const QStringList blocks = ReaderContext::blocks(text);
    const qint32 last = qint32(blocks.size()) - 1;
    for (qint32 i = 0; i <= last; ++i) {
        const QStringList lines = ReaderContext::linesWithEmptyLast(blocks[i]);
        if (lines.size() >= 2) {
            cTitle title;
            const QStringList times = lines[0].split(u'-');
            if (times.size() >= 2) {
                title.start = ConverterTime::pointOf(title, convertTC(times[0]), times[0].trimmed());
                title.ende = ConverterTime::pointOf(title, convertTC(times[1]), times[1].trimmed());
            }
            // The number, one separator character, then the first text line.
            const QString number = Text::field(lines[1], QStringLiteral(" "), 1);
            title.eventnr = Text::leadingInt(number);
            title.lines << Text::mid(lines[1], Text::length(number) + 2);
            title.lines << lines.mid(2);
            titlelist.titles.append(title);
        }
        ProgressStep(i, last);
        if (UserCancelled())
            break;
    }
    run.Close();
}
