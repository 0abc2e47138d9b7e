#include "import/SonicSSTConverter.h"

#include "import/ConverterTime.h"
#include "import/ReaderContext.h"
#include "platform/Text.h"
#include "platform/Value.h"

namespace {

const QString space = QStringLiteral(" ");

// The event lines: after the first "##" line up to the next, else the whole text.
QString body(const QString &text, const QString &e)
{
    const QString marker = e + QStringLiteral("##") + e;
    return text.contains(marker) ? Text::field(text, marker, 2) : text;
}

} // namespace

namespace ImportFormats {
extern const ImportFormat sonicScenarist; // listed in ImportFormats.cpp
}
namespace ExportFormats {
extern const ExportFormat sonicScenarist; // listed in ExportRegistry.cpp
}

constinit const ImportFormat ImportFormats::sonicScenarist = {
    .label = "Sonic Scenarist (.sst)",
    .converter = makeConverter<SonicSSTConverter>,
    .exportRow = &ExportFormats::sonicScenarist,
};

SonicSSTConverter::SonicSSTConverter() : cTitlelistConverter(ImportFormats::sonicScenarist) {}

void SonicSSTConverter::DoConvert(const QString &text)
{
    ReaderContext run(*this);
    // Each line is an event, an empty one too, but the empty lines the
    // events end with before a closing "##" line are none.
    const QStringList lines = ReaderContext::lines(
        Text::withoutTrailingBlankLines(body(text, lineEndCR)).replace(QLatin1Char('\t'), space));
    const qint32 last = qint32(lines.size()) - 1;
    // Column names (ignoring case) to indexes; the header line overrides the defaults.
    Dictionary columns;
    columns.setValue(QStringLiteral("NUMBER"), 0);
    columns.setValue(QStringLiteral("START"), 1);
    columns.setValue(QStringLiteral("END"), 2);
    columns.setValue(QStringLiteral("FILE_NAME"), 3);
    // Columns are separated by runs of blanks and tabs.
    const QStringList names = ReaderContext::words(lines.value(0));
    for (qsizetype i = 0; i < names.size(); ++i)
        columns.setValue(names[i], qint32(i));
    const qsizetype width = qMax<qsizetype>(names.size() - 1, 3);
    const auto column = [&columns](const char *name) {
        return columns.value(QString::fromLatin1(name)).toInt32();
    };
    for (qint32 i = 1; i <= last; ++i) {
        QStringList fields = ReaderContext::words(lines[i]);
        // A column the line does not reach sets no point; one it holds is
        // read, an empty one too.
        const qsizetype given = fields.size();
        while (fields.size() <= width)
            fields << QString();
        const auto point = [&](cTitle &title, const char *name) {
            return column(name) < given ? ConverterTime::labelPoint(title, Tc(), fields[column(name)]) : QString();
        };
        cTitle title;
        title.start = point(title, "START");
        title.ende = point(title, "END");
        title.filename(fields[column("FILE_NAME")]);
        titlelist.titles.append(title);
        ProgressStep(i, last);
        if (UserCancelled())
            break;
    }
    run.Close();
}
