/*
 * Reads the list in one pass: a line beginning with "#" opens a title, and the lines after it
 * become that title's text until the next such line. Lines before the first header have no title
 * to go to and are dropped.
 */
#include "import/TempoConverter.h"

#include "import/ConverterTime.h"
#include "import/ReaderContext.h"
#include "platform/Text.h"

namespace {

QString timecode(const QString &time)
{
    return QString(time).replace(QLatin1Char('.'), QLatin1Char(':'));
}

// "_" at the start is "- ", at the end " -".
QString withDashes(const QString &line)
{
    QString text = line.trimmed();
    // "_Yes_" becomes "- Yes -". A lone "_" becomes "- " here, no longer ends in "_" for the next
    // test, and is trimmed to "-".
    if (text.startsWith(QLatin1Char('_')))
        text = QStringLiteral("- ") + text.mid(1);
    if (text.endsWith(QLatin1Char('_')))
        text = text.chopped(1) + QStringLiteral(" -");
    return text.trimmed();
}

} // namespace

namespace ImportFormats {
extern const ImportFormat tempo; // listed in ImportFormats.cpp
}

constinit const ImportFormat ImportFormats::tempo = {
    .label = "Tempo",
    .converter = makeConverter<TempoConverter>,
};

TempoConverter::TempoConverter() : cTitlelistConverter(ImportFormats::tempo) {}

void TempoConverter::DoConvert(const QString &text)
{
    ReaderContext run(*this);
    const QStringList lines = ReaderContext::lines(text);
    const qint32 n = qint32(lines.size());
    // A header whose points are not set ("--:--") makes a title left
    // untimed, which the run names.
    qsizetype current = -1;
    for (qint32 i = 1; i <= n; ++i) {
        const QString &line = lines[i - 1];
        if (line.startsWith(QLatin1Char('#'))) {
            const QStringList header = ReaderContext::tabFields(line, 3);
            cTitle title;
            title.eventnr = Text::leadingInt(Text::mid(header[0], 2));
            title.start = timecode(ConverterTime::labelPoint(title, Tc(), header.value(1)));
            title.ende = timecode(ConverterTime::labelPoint(title, Tc(), header.value(2)));
            titlelist.titles.append(title);
            // An index, not a pointer: a later append may move the titles in memory.
            current = titlelist.titles.size() - 1;
        } else if (current >= 0) {
            titlelist.titles[current].lines << withDashes(line);
        }
        ProgressStep(i, n);
        // Cancelling ends the loop only; Close still runs, with the titles read so far in the
        // list.
        if (UserCancelled())
            break;
    }
    run.Close();
}
