#include "import/TimeCodeDieseConverter.h"

#include "import/ConverterTime.h"
#include "import/ReaderContext.h"
#include "platform/Text.h"

namespace {

const QString space = QStringLiteral(" ");

} // namespace

namespace ImportFormats {
extern const ImportFormat timeCodeAt; // listed in ImportFormats.cpp
}

constinit const ImportFormat ImportFormats::timeCodeAt = {
    .label = "TimeCode @",
    .converter = makeConverter<TimeCodeDieseConverter>,
};

TimeCodeDieseConverter::TimeCodeDieseConverter() : cTitlelistConverter(ImportFormats::timeCodeAt) {}

void TimeCodeDieseConverter::DoConvert(const QString &text)
{
    ReaderContext run(*this);
    const QStringList lines = ReaderContext::lines(text);
    const qint32 n = qint32(lines.size());
    // Chosen at the first timecode line that has one, then kept for the file.
    QString separator;
    qsizetype current = -1;
    qint32 markers = 0;
    for (qint32 i = 1; i <= n; ++i) {
        const QString firstWord = Text::field(lines[i - 1], space, 1);
        if (firstWord == QStringLiteral("@")) {
            ++i;
            ++markers;
            // Blanks beside the labels are no part of them.
            const QString timecodes = i <= n ? lines[i - 1].trimmed() : QString();
            if (separator.isEmpty())
                separator = GuessFieldSeparator(timecodes);
            // Every separator divides a field, a run of blanks once; a line
            // without one is all in point.
            const QStringList points = separator.isEmpty() ? QStringList{timecodes}
                                       : separator == space ? ReaderContext::words(timecodes)
                                                            : Text::fields(timecodes, separator);
            const QString in = points.value(0);
            if (in == QStringLiteral("#"))
                break;
            cTitle title;
            title.eventnr = markers;
            title.start = ConverterTime::labelPoint(title, Tc(), in);
            title.ende = ConverterTime::labelPoint(title, Tc(), points.value(1));
            titlelist.titles.append(title);
            current = titlelist.titles.size() - 1;
        } else if (firstWord == QStringLiteral("#")) {
            break;
        } else if (current >= 0) {
            titlelist.titles[current].lines << lines[i - 1];
        }
        ProgressStep(i, n);
        if (UserCancelled())
            break;
    }
    run.Close();
}
