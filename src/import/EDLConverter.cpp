/*
 * Turns an edit decision list into titles in one pass over its lines. A line that starts with a
 * digit either becomes a title or is reported to the run as skipped; one that starts with an
 * asterisk can give the latest title its picture name. Lines of any other kind are passed over
 * without a report. The run is closed last, after a cancel too.
 */
#include "import/EDLConverter.h"

#include "import/ConverterTime.h"
#include "import/ReaderContext.h"
#include "platform/Text.h"
#include "timecode/TimecodeDigits.h"

namespace {

// An event line's text from this column on: the last three characters of
// the source out, then the record in and the record out, single blanks between.
constexpr int recordColumn = 50;

const QString clipName = QStringLiteral("CLIP NAME: ");

} // namespace

namespace ImportFormats {
extern const ImportFormat cmx3600; // listed in ImportFormats.cpp
}
namespace ExportFormats {
extern const ExportFormat edlCmx3600; // listed in ExportRegistry.cpp
}

constinit const ImportFormat ImportFormats::cmx3600 = {
    .label = "CMX 3600",
    .converter = makeConverter<EDLConverter>,
    .exportRow = &ExportFormats::edlCmx3600,
};

EDLConverter::EDLConverter() : cTitlelistConverter(ImportFormats::cmx3600) {}

void EDLConverter::DoConvert(const QString &text)
{
    ReaderContext run(*this, {"edlskippedone", "1 event line was skipped: it holds no record in and out timecodes.",
                              "edlskippedmany", "^1 event lines were skipped: they hold no record in and out timecodes."});
    const QStringList lines = ReaderContext::lines(text);
    const qint32 lastLine = qint32(lines.size()) - 1;
    qint32 events = 0;
    // Index of the title a clip name would go to, -1 while there is none. It stays set after a
    // name is taken, until the next event line.
    qsizetype current = -1;
    qint32 lineNumber = 0;
    for (const QString &line : lines) {
        ++lineNumber;
        if (ReaderContext::startsWithDigit(line)) {
            const QStringList pieces = Text::fields(Text::mid(line, recordColumn), QStringLiteral(" "));
            // The size is tested first because pieces 1 and 2 are read next; piece 0 is the tail
            // of the source out and goes unused.
            if (pieces.size() >= 3 && TimecodeDigits::isLabelOrNotSet(pieces[1])
                && TimecodeDigits::isLabelOrNotSet(pieces[2])) {
                cTitle title;
                // Counts accepted events and ignores the number written in the list: events 005
                // and 007 become 1 and 2.
                title.eventnr = ++events;
                title.start = ConverterTime::labelPoint(title, Tc(), pieces[1]);
                title.ende = ConverterTime::labelPoint(title, Tc(), pieces[2]);
                titlelist.titles.append(title);
                current = titlelist.titles.size() - 1;
            } else {
                // A clip name after it is not to name the event before.
                current = -1;
                run.Skipped(lineNumber, line);
            }
        } else if (line.startsWith(u'*')) {
            // The mark may stand anywhere after the asterisk, so "* FROM CLIP NAME: A.TIF" gives
            // "A.TIF".
            const int at = Text::indexOfIgnoreCase(line, clipName);
            if (at > 0 && current >= 0)
                titlelist.titles[current].filename(Text::mid(line, at + clipName.size()).trimmed());
        }
        if (events >= 1)
            ProgressStep(events, lastLine);
        if (UserCancelled())
            break;
    }
    run.CloseTimed(text);
}
