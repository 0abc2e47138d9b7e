#include "import/AdobeEncoreConverter.h"

#include "export/EncoreTitleLine.h"
#include "import/ConverterTime.h"
#include "import/ReaderContext.h"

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
    const qint32 last = qint32(lines.size()) - 1;
    qint32 count = 0;
    for (qint32 i = 0; i <= last; ++i) {
        const QString &line = lines[i];
        const QStringList fields = ReaderContext::words(line);
        // A line with two times in their place is a title's, whether or not
        // the rule of labels reads them: one it refuses is skipped and
        // named, never taken as text. The title's number is not kept.
        if (const std::optional<qsizetype> at = EncoreTitleLine::inWord(fields)) {
            const qsizetype in = *at;
            cTitle title;
            title.eventnr = ++count;
            title.start = ConverterTime::labelPoint(title, Tc(), fields[in]);
            title.ende = ConverterTime::labelPoint(title, Tc(), fields[in + 1]);
            title.lines << ReaderContext::afterWords(line, in + 2).value_or(QString());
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
