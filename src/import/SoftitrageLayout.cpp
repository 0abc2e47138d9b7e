#include "import/SoftitrageLayout.h"

#include "import/ConverterTime.h"
#include "import/ReaderContext.h"
#include "platform/Text.h"
#include "timecode/TimeCodeOld.h"

namespace {

// Where the lines of the body are: after a title header its in line, then its
// out line, then text up to the next header.
enum class LineState { None, In, Out, TextLine };

QString replaceMarkup(QString text)
{
    text = Text::replaceAllIgnoreCase(text, QStringLiteral("[L]"), QString());
    text = Text::replaceAllIgnoreCase(text, QStringLiteral("[N]"), QString());
    text = Text::replaceAllIgnoreCase(text, QStringLiteral("[I]"), QStringLiteral("<i>"));
    return Text::replaceAllIgnoreCase(text, QStringLiteral("[/I]"), QStringLiteral("</i>"));
}

bool namesVideo(const QString &line)
{
    return line.contains(QStringLiteral("TIME_FORMAT=PAL"), Qt::CaseInsensitive)
        || line.contains(QStringLiteral("TIME_FORMAT=NTSC"), Qt::CaseInsensitive);
}

// The number of a title header "[12]": what is left once its opening "["
// and its first "]" are gone.
qint32 headerNumber(const QString &line)
{
    QString number = line.mid(1);
    if (const qsizetype close = number.indexOf(QLatin1Char(']')); close >= 0)
        number.remove(close, 1);
    return Text::leadingInt(number);
}

} // namespace

void SoftitrageLayout::DoConvert(const QString &text)
{
    ReaderContext run(*this, {"softitrageskippedone", "1 title was skipped: its out line is missing.",
                              "softitrageskippedmany", "^1 titles were skipped: their out lines are missing."});
    Tc().Gauge(35);
    const QStringList lines = ReaderContext::lines(replaceMarkup(text));
    bool body = false;
    bool video = false;
    LineState state = LineState::None;
    cTitle current;
    bool pending = false; // current has a header and no out line yet
    // A video time is a label, read by the one rule of labels.
    const auto point = [&](const QString &line) {
        const std::optional<QString> time = Time(line, video);
        return video ? ConverterTime::labelPoint(current, Tc(), time.value_or(QString()))
                     : ConverterTime::pointOf(current, time, line.trimmed());
    };
    run.Units(lines, qint32(lines.size()) - 1, [&](const QString &line) {
        if (!body) {
            video = video || namesVideo(line);
            body = Text::equalsIgnoreCase(line, QStringLiteral("[BODY]"));
        } else if (Text::equalsIgnoreCase(line, QStringLiteral("[FOOTER]"))) {
            body = false;
        } else if (line.startsWith(QLatin1Char('['))) {
            if (pending)
                run.Skipped();
            current = cTitle();
            current.eventnr = headerNumber(line);
            pending = true;
            state = LineState::In;
        } else if (state == LineState::In) {
            current.start = point(line);
            state = LineState::Out;
        } else if (state == LineState::Out) {
            current.ende = point(line);
            titlelist.titles.append(current);
            pending = false;
            state = LineState::TextLine;
        } else if (state == LineState::TextLine) {
            titlelist.titles.last().lines << TextLine(line);
        }
        return true;
    });
    if (pending)
        run.Skipped();
    run.CloseTold(text);
}
