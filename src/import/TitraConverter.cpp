#include "import/TitraConverter.h"

#include "import/ConverterTime.h"
#include "import/ReaderContext.h"
#include "platform/Text.h"
#include "timecode/TimeCodeOld.h"

#include <QRegularExpression>

namespace {

// A film position: feet, then a point and the frames ("100.04").
bool isFeet(const QString &text)
{
    static const QRegularExpression feet(QStringLiteral("^\\d+(\\.\\d+)?$"));
    return feet.match(text).hasMatch();
}

} // namespace

namespace ImportFormats {
extern const ImportFormat titra; // listed in ImportFormats.cpp
}

constinit const ImportFormat ImportFormats::titra = {
    .label = "Titra",
    .converter = makeConverter<TitraConverter>,
};

TitraConverter::TitraConverter() : cTitlelistConverter(ImportFormats::titra) {}

void TitraConverter::DoConvert(const QString &text)
{
    ReaderContext run(*this, {"titraskippedone", "1 block was skipped: its first line holds no in and out positions.",
                              "titraskippedmany", "^1 blocks were skipped: their first lines hold no in and out positions."});
    // The run's own calculator: the gauge is this format's, not left on the
    // session's shared one.
    TimeCodeOld tc = Tc();
    tc.Gauge(35);
    const QString sep = lineEndCR;
    // The piece before the first "@" line is the header.
    QStringList blocks = ReaderContext::split(text, QStringLiteral("@") + sep).mid(1);
    // A last "@" line ends the list as it does with a line end after it,
    // blanks after the "@" or not: it is no text of the last title, which
    // then ends in a line end.
    if (const qsizetype mark = ReaderContext::closingMark(text, u'@'); mark > 0 && !blocks.isEmpty())
        blocks.last().chop(mark);
    const qint32 count = qint32(blocks.size());
    qint32 running = 0;
    for (qint32 i = 1; i <= count; ++i) {
        // Empty lines after the "@" line stand before the position line.
        QStringList lines = ReaderContext::lines(blocks[i - 1]);
        while (lines.size() > 1 && lines.first().isEmpty())
            lines.removeFirst();
        const QString positions =
            Text::field(lines.value(0).remove(QLatin1Char('*')).trimmed(), QStringLiteral(" "), 1);
        const QString in = Text::field(positions, QStringLiteral("-"), 1);
        const QString out = Text::field(positions, QStringLiteral("-"), 2);
        cTitle title;
        for (qsizetype l = 1; l < lines.size(); ++l) {
            if (lines[l].startsWith(QStringLiteral("**")))
                title.addBlockLine(QStringLiteral("/ ") + lines[l]);
            else if (!lines[l].isEmpty())
                title.lines << lines[l];
        }
        if (!isFeet(in) || !isFeet(out)) {
            if (!lines.value(0).isEmpty() || !title.lines.isEmpty())
                run.Skipped();
        } else if (!title.lines.isEmpty()) {
            title.start = ConverterTime::feetPoint(title, tc, in);
            // The out position is the title's last frame; past the day's
            // last, its end is past the day.
            const std::optional<qint64> last = ConverterTime::feetOf(tc, out);
            title.ende = ConverterTime::pointOf(
                title, last ? ConverterTime::fromFrameCount(tc, *last + 1) : std::nullopt, out.trimmed());
            title.eventnr = ++running;
            titlelist.titles.append(title);
        }
        ProgressStep(i, count);
        if (UserCancelled())
            break;
    }
    run.CloseTimed(text);
}
