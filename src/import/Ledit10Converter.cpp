#include "import/Ledit10Converter.h"

#include "import/ConverterTime.h"
#include "import/ReaderContext.h"
#include "platform/Text.h"

#include <algorithm>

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
            // Blanks beside the "-" between the points are no part of them.
            QString times = fields.value(1);
            qsizetype next = 2;
            if (!times.contains(dash) && next < fields.size() && fields[next].startsWith(dash))
                times += fields[next++];
            if (times.endsWith(dash) && times.count(dash) == 1 && next < fields.size())
                times += fields[next++];
            if (next < fields.size()) {
                const QString in = Text::field(times, dash, 1);
                cTitle title;
                title.eventnr = ++count;
                // Nothing before the "-" (a sign) is no point a list writes.
                title.start = in.isEmpty() ? ConverterTime::pointOf(title, std::nullopt, times) : point(title, in, in);
                title.ende = point(title, Text::field(times, dash, 2), in);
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
    // Feet are digits with one "." ("0123.05"), a frame count digits only;
    // any other in point makes both points labels.
    const qsizetype dots = in.count(QLatin1Char('.'));
    const bool number = std::all_of(in.begin(), in.end(), [](QChar c) { return c.isDigit() || c == u'.'; });
    if (in.isEmpty() || dots > 1 || !number)
        return ConverterTime::labelPoint(title, Tc(), value);
    if (dots == 1)
        return ConverterTime::feetPoint(title, Tc(), value);
    return ConverterTime::framesPoint(title, Tc(), value);
}
