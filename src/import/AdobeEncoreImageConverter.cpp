#include "import/AdobeEncoreImageConverter.h"

#include "import/ConverterTime.h"
#include "import/ReaderContext.h"
#include "platform/Text.h"

namespace ImportFormats {
extern const ImportFormat adobeEncoreImage; // listed in ImportFormats.cpp
}
namespace ExportFormats {
extern const ExportFormat adobeEncoreImage; // listed in ExportRegistry.cpp
}

constinit const ImportFormat ImportFormats::adobeEncoreImage = {
    .label = "Adobe Encore Image",
    .converter = makeConverter<AdobeEncoreImageConverter>,
    .exportRow = &ExportFormats::adobeEncoreImage,
};

AdobeEncoreImageConverter::AdobeEncoreImageConverter() : cTitlelistConverter(ImportFormats::adobeEncoreImage) {}

void AdobeEncoreImageConverter::DoConvert(const QString &text)
{
    ReaderContext run(*this);
    const QStringList lines = ReaderContext::lines(text);
    const qint32 n = qint32(lines.size());
    qint32 running = 0;
    for (qint32 i = 1; i <= n; ++i) {
        const QString &line = lines[i - 1];
        if (!ReaderContext::startsWithDigit(line))
            continue;
        // Any run of blanks separates like one.
        const QStringList pieces = QString(line).replace(QLatin1Char('\t'), QLatin1Char(' '))
                                       .split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (pieces.size() >= 3) {
            // A first piece of up to four characters is a title number, not an in point.
            const qsizetype in = Text::length(pieces[0]) > 4 ? 0 : 1;
            // A line without a file field names no picture: the title's own
            // number names it, not the picture of the title before.
            const QString file = in + 2 < pieces.size() ? pieces[in + 2] : QString();
            cTitle title;
            title.filename(file);
            title.eventnr = ++running;
            title.start = ConverterTime::labelPoint(title, Tc(), pieces[in].trimmed());
            title.ende = ConverterTime::labelPoint(title, Tc(), pieces[in + 1].trimmed());
            titlelist.titles.append(title);
        }
        ProgressStep(i, n);
        if (UserCancelled())
            break;
    }
    run.Close();
}
