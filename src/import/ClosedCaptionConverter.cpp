/*
 * Reads a caption list line by line into titlelist, choosing by the first three characters of each
 * line, in either case. One index, open, carries the state from line to line: it names the title
 * that takes text and the next out point, or is -1 when none does. Points go through
 * ConverterTime::labelPoint, which notes an empty or unreadable one on its title, so a bad time
 * does not stop the run.
 */
#include "import/ClosedCaptionConverter.h"

#include "import/ConverterTime.h"
#include "import/ReaderContext.h"
#include "platform/Text.h"

namespace {

// The out point of an "*ER" line starts three characters after the keyword.
constexpr int endPointColumn = 7;
constexpr int inPointColumn = 4;

} // namespace

namespace ImportFormats {
extern const ImportFormat closedCaption; // listed in ImportFormats.cpp
}

constinit const ImportFormat ImportFormats::closedCaption = {
    .label = "Closed Caption",
    .converter = makeConverter<ClosedCaptionConverter>,
};

ClosedCaptionConverter::ClosedCaptionConverter() : cTitlelistConverter(ImportFormats::closedCaption) {}

void ClosedCaptionConverter::DoConvert(const QString &text)
{
    ReaderContext run(*this);
    const QStringList lines = ReaderContext::lines(text);
    const qint32 count = qint32(lines.size());
    qint32 made = 0;
    qsizetype open = -1;
    for (qint32 i = 1; i <= count; ++i) {
        const QString &line = lines[i - 1];
        const QString kind = Text::left(line, 3);
        if (Text::equalsIgnoreCase(kind, QStringLiteral("*TC"))) {
            const QString point = Text::mid(line, inPointColumn);
            // Without an "*ER" in between, the running title ends exactly where the new one
            // starts.
            if (open >= 0)
                titlelist.titles[open].ende = ConverterTime::labelPoint(titlelist.titles[open], Tc(), point);
            cTitle title;
            title.eventnr = ++made;
            title.start = ConverterTime::labelPoint(title, Tc(), point);
            titlelist.titles.append(title);
            open = titlelist.titles.size() - 1;
        } else if (Text::equalsIgnoreCase(kind, QStringLiteral("*ER"))) {
            if (open >= 0)
                titlelist.titles[open].ende =
                    ConverterTime::labelPoint(titlelist.titles[open], Tc(), Text::mid(line, endPointColumn));
            // Lines from here to the next "*TC" belong to no title and are dropped.
            open = -1;
        } else if (open >= 0) {
            titlelist.titles[open].lines << line;
        }
        ProgressStep(i, count);
        if (UserCancelled())
            break;
    }
    run.Close();
}
