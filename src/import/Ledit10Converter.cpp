#include "import/Ledit10Converter.h"

#include "import/ConverterTime.h"
#include "import/ReaderContext.h"
#include "platform/Text.h"

namespace {

const QString dash = QStringLiteral("-");

} // namespace

namespace ImportFormats {
extern const ImportFormat ledit10; // listed in ImportFormats.cpp
}

constinit const ImportFormat ImportFormats::ledit10 = {
    .label = "Ledit10",
    .converter = makeConverter<Ledit10Converter>,
};

Ledit10Converter::Ledit10Converter() : cTitlelistConverter(ImportFormats::ledit10) {}

void Ledit10Converter::DoConvert(const QString &text)
{
    ReaderContext run(*this);
    const QStringList lines = ReaderContext::lines(text);
    const qint32 n = qint32(lines.size());
    bool open = false;
    qint32 count = 0;
    qint32 position = 1; // of the line's first character in the italic map
    for (qint32 i = 1; i <= n; ++i) {
        const QString &line = lines[i - 1];
        if (!line.startsWith(QLatin1Char('*'))) {
            if (line.startsWith(QLatin1Char('@')))
                open = false;
            else if (open)
                titlelist.titles.last().lines << MakeItalic(line, position);
        } else {
            const QStringList fields = ReaderContext::words(QString(line).replace(QLatin1Char('\t'), QLatin1Char(' ')));
            if (fields.size() >= 3) {
                const QString in = Text::field(fields[1], dash, 1);
                cTitle title;
                title.eventnr = ++count;
                title.start = point(title, in, in).trimmed();
                title.ende = point(title, Text::field(fields[1], dash, 2), in).trimmed();
                titlelist.titles.append(title);
                open = true;
            }
            ProgressStep(i, n);
            if (UserCancelled())
                break;
        }
        position += Text::length(line) + 1;
    }
    run.Close();
}

QString Ledit10Converter::point(cTitle &title, const QString &value, const QString &in)
{
    if (in.contains(QLatin1Char(':')))
        return ConverterTime::labelPoint(title, Tc(), value);
    if (in.contains(QLatin1Char('.')))
        return ConverterTime::fromFeet(Tc(), value);
    return ConverterTime::fromFrames(Tc(), value);
}
