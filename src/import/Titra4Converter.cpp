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

namespace ImportFormats {
extern const ImportFormat titra4; // listed in ImportFormats.cpp
}

constinit const ImportFormat ImportFormats::titra4 = {
    .label = "Titra 4",
    .converter = makeConverter<Titra4Converter>,
};

Titra4Converter::Titra4Converter() : cTitlelistConverter(ImportFormats::titra4) {}

void Titra4Converter::DoConvert(const QString &text)
{
    ReaderContext run(*this);
    Tc().Gauge(35);
    // A title's head: its number, then its in and out positions.
    const QStringList blocks = ReaderContext::blocks(text, [this](const QString &block) {
        const QStringList lines = ReaderContext::lines(block);
        const auto position = [this](const QString &line) {
            return ConverterTime::feetOf(Tc(), ConverterTime::feetPart(line)).has_value();
        };
        return lines.size() >= 3 && !block.startsWith(QLatin1Char('@')) && position(lines[1]) && position(lines[2]);
    });
    run.Units(blocks, qint32(blocks.size()) - 1, [&](const QString &block) {
        const QStringList lines = ReaderContext::lines(block);
        // A block without a title is neither counted nor followed by a poll.
        if (block.startsWith(QLatin1Char('@')))
            return false;
        if (lines.size() < 3)
            return true;
        cTitle title;
        title.eventnr = Text::leadingInt(lines[0]);
        // Text after a whole position is no part of it ("0125.10 x").
        title.start = ConverterTime::leadingFeetPoint(title, Tc(), lines[1]);
        title.ende = ConverterTime::leadingFeetPoint(title, Tc(), lines[2]);
        for (qsizetype i = 3; i < lines.size(); ++i) {
            if (!lines[i].isEmpty())
                title.lines << textLine(lines[i]);
        }
        titlelist.titles.append(title);
        return true;
    });
    run.Close();
}
