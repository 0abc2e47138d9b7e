#include "import/Titra4Converter.h"

#include "import/ConverterTime.h"
#include "import/ReaderContext.h"
#include "platform/Text.h"
#include "timecode/TimeCodeOld.h"

namespace {

const QChar hash = QLatin1Char('#');

// "#text#" is an italic line; "#" alone is one with nothing inside.
QString textLine(const QString &line)
{
    if (line.startsWith(hash) && line.endsWith(hash))
        return QStringLiteral("<i>") + line.mid(1, line.size() - 2) + QStringLiteral("</i>");
    return line;
}

} // namespace

Titra4Converter::Titra4Converter()
{
    label = QStringLiteral("Titra 4");
}

void Titra4Converter::DoConvert(const QString &text)
{
    ReaderContext run(*this);
    Tc().Gauge(35);
    const QStringList blocks = ReaderContext::blocks(text);
    const qint32 last = qint32(blocks.size()) - 1;
    qint32 count = 0;
    for (const QString &block : blocks) {
        const QStringList lines = ReaderContext::lines(block);
        if (lines.value(0).startsWith(QLatin1Char('@')))
            continue;
        if (lines.size() >= 3) {
            cTitle title;
            title.eventnr = Text::leadingInt(lines[0]);
            title.start = ConverterTime::fromFeet(Tc(), lines[1].trimmed());
            title.ende = ConverterTime::fromFeet(Tc(), lines[2].trimmed());
            for (qsizetype i = 3; i < lines.size(); ++i) {
                if (!lines[i].isEmpty())
                    title.lines << textLine(lines[i]);
            }
            titlelist.titles.append(title);
        }
        ProgressStep(++count, last);
        if (UserCancelled())
            break;
    }
    run.Close();
}
