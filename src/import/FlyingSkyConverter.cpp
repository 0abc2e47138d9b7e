#include "import/FlyingSkyConverter.h"

#include "import/ConverterTime.h"
#include "import/ReaderContext.h"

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
        const qsizetype first = line.indexOf(QLatin1Char(' '));
        const qsizetype second = first < 0 ? -1 : line.indexOf(QLatin1Char(' '), first + 1);
        if (second >= 0) {
            cTitle title;
            title.eventnr = ++count;
            title.start = ConverterTime::labelPoint(title, Tc(), line.left(first));
            title.ende = ConverterTime::labelPoint(title, Tc(), line.mid(first + 1, second - first - 1));
            title.lines = ReaderContext::split(line.mid(second + 1), QStringLiteral("//"));
            titlelist.titles.append(title);
        }
        // The title count, 0 included, paces the progress.
        ProgressStep(count, last);
        if (UserCancelled())
            break;
    }
    run.Close();
}
