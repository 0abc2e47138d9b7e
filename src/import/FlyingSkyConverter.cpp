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
        // Blanks beside the labels are no part of them.
        if (const std::optional<QString> text = ReaderContext::afterWords(line, 2)) {
            const QStringList times = ReaderContext::words(line);
            cTitle title;
            title.eventnr = ++count;
            title.start = ConverterTime::labelPoint(title, Tc(), times[0]);
            title.ende = ConverterTime::labelPoint(title, Tc(), times[1]);
            title.lines = ReaderContext::split(*text, QStringLiteral("//"));
            titlelist.titles.append(title);
        }
        // The title count, 0 included, paces the progress.
        ProgressStep(count, last);
        if (UserCancelled())
            break;
    }
    run.Close();
}
