/*
 * Reads a picture list line by line, making one title without text from each line that has enough
 * fields. The run walks the lines and is closed after the last.
 */
#include "import/FABConverter.h"

#include "import/ConverterTime.h"
#include "import/ReaderContext.h"

namespace ImportFormats {
extern const ImportFormat fab; // listed in ImportFormats.cpp
}
namespace ExportFormats {
extern const ExportFormat fab; // listed in ExportRegistry.cpp
}

constinit const ImportFormat ImportFormats::fab = {
    .label = "FAB",
    .converter = makeConverter<FABConverter>,
    .exportRow = &ExportFormats::fab,
};

FABConverter::FABConverter() : cTitlelistConverter(ImportFormats::fab) {}

void FABConverter::DoConvert(const QString &text)
{
    ReaderContext run(*this);
    const QStringList lines = ReaderContext::lines(text);
    qint32 count = 0;
    run.Units(lines, qint32(lines.size()), [&](const QString &line) {
        // Tabs become blanks first, so that either one separates fields.
        const QStringList fields = ReaderContext::words(QString(line).replace(QLatin1Char('\t'), QLatin1Char(' ')));
        // Only the first three fields are used, yet a fourth must be there; a shorter line is
        // passed over unreported and takes no number.
        if (fields.size() >= 4) {
            cTitle title;
            title.filename(fields[0]);
            // The running number replaces the one the name gave.
            title.eventnr = ++count;
            title.start = ConverterTime::labelPoint(title, Tc(), fields[1].trimmed());
            title.ende = ConverterTime::labelPoint(title, Tc(), fields[2].trimmed());
            titlelist.titles.append(title);
        }
        return true;
    });
    run.Close();
}
