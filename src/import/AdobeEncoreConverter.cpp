#include "import/AdobeEncoreConverter.h"

#include "import/ConverterTime.h"
#include "import/ReaderContext.h"
#include "timecode/TimeCode.h"
#include "timecode/TimecodeDigits.h"
#include "timecode/TimeCodeOld.h"

namespace {

// The part of line after its field number `field` (from 0) of the fields
// between single blanks, less the one blank that follows that field; "" when
// the line has no such field or nothing follows it.
QString textAfterField(const QString &line, qsizetype field)
{
    qsizetype at = 0;
    for (qsizetype seen = 0; at < line.size(); ++seen) {
        while (at < line.size() && line[at] == QLatin1Char(' '))
            ++at;
        while (at < line.size() && line[at] != QLatin1Char(' '))
            ++at;
        if (seen == field)
            return line.mid(at + 1);
    }
    return {};
}

// Whether a field is a timecode at the checker's rate but for hours of 24
// or more: a title line whose time is past the day, not text.
bool isPastTheDay(const TimeCode &check, const QString &field)
{
    const qint32 value = TimecodeDigits::read(field);
    return value >= 24000000 && TimecodeDigits::isTimecodeForm(field) && check.IsTC(value % 1000000 + 1000000);
}

} // namespace

namespace ImportFormats {
extern const ImportFormat adobeEncoreText; // listed in ImportFormats.cpp
}
namespace ExportFormats {
extern const ExportFormat adobeEncoreText; // listed in ExportRegistry.cpp
}

constinit const ImportFormat ImportFormats::adobeEncoreText = {
    .label = "Adobe Encore Text",
    .converter = makeConverter<AdobeEncoreConverter>,
    .exportRow = &ExportFormats::adobeEncoreText,
};

AdobeEncoreConverter::AdobeEncoreConverter() : cTitlelistConverter(ImportFormats::adobeEncoreText) {}

void AdobeEncoreConverter::DoConvert(const QString &text)
{
    ReaderContext run(*this, {"encoreskippedone", "1 line before the first title was skipped: it holds no timecodes.",
                              "encoreskippedmany", "^1 lines before the first title were skipped: they hold no timecodes."});
    const QStringList lines = ReaderContext::linesWithEmptyLast(text);
    TimeCode check;
    check.SetFps(Tc().Fps());
    const qint32 last = qint32(lines.size()) - 1;
    qint32 count = 0;
    for (qint32 i = 0; i <= last; ++i) {
        const QString &line = lines[i];
        const QStringList fields = ReaderContext::words(line);
        // A first field without ":" is the title's number, which is not kept.
        const qsizetype in = fields.value(0).contains(QLatin1Char(':')) ? 0 : 1;
        // The first title may start at zero, which the timecode test refuses.
        const bool first = count == 0 && TimecodeDigits::isTimecodeForm(fields.value(in))
                           && TimecodeDigits::isTimecodeForm(fields.value(in + 1));
        if (first || (count > 0 && fields.size() >= 2 && (check.IsTC(fields[1]) || isPastTheDay(check, fields[1])))) {
            cTitle title;
            title.eventnr = ++count;
            title.start = ConverterTime::labelPoint(title, Tc(), fields.value(in));
            title.ende = ConverterTime::labelPoint(title, Tc(), fields.value(in + 1));
            title.lines << textAfterField(line, in + 1);
            titlelist.titles.append(title);
        } else if (count > 0) {
            titlelist.titles.last().lines << line;
        } else if (!line.trimmed().isEmpty()) {
            run.Skipped();
        }
        ProgressStep(count, last);
        if (UserCancelled())
            break;
    }
    run.CloseTimed(text);
}
