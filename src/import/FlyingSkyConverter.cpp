#include "import/FlyingSkyConverter.h"

#include "import/ConverterTime.h"
#include "import/ReaderContext.h"
#include "timecode/TimecodeDigits.h"

namespace ImportFormats {
extern const ImportFormat flyingSky; // listed in ImportFormats.cpp
}

constinit const ImportFormat ImportFormats::flyingSky = {
    .label = "Flying Sky",
    .converter = makeConverter<FlyingSkyConverter>,
};

FlyingSkyConverter::FlyingSkyConverter() : cTitlelistConverter(ImportFormats::flyingSky) {}

void FlyingSkyConverter::DoConvert(const QString &text)
{
    ReaderContext run(*this);
    const QStringList lines = ReaderContext::lines(ChangeSeparators(text));
    const qint32 last = qint32(lines.size()) - 1;
    qint32 count = 0;
    for (const QString &line : lines) {
        // Blanks beside the labels are no part of them.
        if (const std::optional<QString> text = ReaderContext::afterWords(line, 2)) {
            const QStringList times = ReaderContext::words(line);
            cTitle title;
            title.eventnr = ++count;
            title.start = ConverterTime::labelPoint(title, Tc(), times[0]);
            title.ende = ConverterTime::labelPoint(title, Tc(), times[1]);
            title.lines = ReaderContext::split(*text, QStringLiteral("//"));
            titlelist.titles.append(title);
        } else if (const QStringList words = ReaderContext::words(line);
                   TimecodeDigits::standsForLabel(words.value(0)) && !TimecodeDigits::standsForLabel(words.value(1))) {
            // A label without a second before the text: a title whose points
            // the list leaves not set, kept untimed and named.
            cTitle title;
            title.eventnr = ++count;
            title.unsetpoint(line.trimmed());
            if (const std::optional<QString> rest = ReaderContext::afterWords(line, 1))
                title.lines = ReaderContext::split(*rest, QStringLiteral("//"));
            titlelist.titles.append(title);
        }
        // The title count, 0 included, paces the progress.
        ProgressStep(count, last);
        if (UserCancelled())
            break;
    }
    run.Close();
}
