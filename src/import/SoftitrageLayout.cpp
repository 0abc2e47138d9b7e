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
    // A video time is a label, read by the one rule of labels; an empty time
    // line is a point not set in either mode.
    const auto point = [&](cTitle &title, const QString &line) {
        const std::optional<QString> time = Time(line, video);
        return video ? ConverterTime::labelPoint(title, Tc(), time.value_or(QString()))
                     : ConverterTime::positionPoint(title, line, time);
    };
    // Whether `count` times follow from `at` on, each after one empty line at
    // most: an empty line after a title's header, or between its in and out
    // lines, is then passed over, and else is the time it stands for.
    const auto timesFollow = [&](qsizetype at, int count) {
        for (; count > 0; --count, ++at) {
            if (at < lines.size() && lines[at].trimmed().isEmpty())
                ++at;
            cTitle probe;
            if (at >= lines.size() || lines[at].startsWith(QLatin1Char('[')) || point(probe, lines[at]).isEmpty())
                return false;
        }
        return true;
    };
    qsizetype next = 0; // the line after the one read
    run.Units(lines, qint32(lines.size()) - 1, [&](const QString &line) {
        ++next;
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
        } else if ((state == LineState::In || state == LineState::Out) && line.trimmed().isEmpty()
                   && timesFollow(next, state == LineState::In ? 2 : 1)) {
            // passed over
        } else if (state == LineState::In) {
            current.start = point(current, line);
            state = LineState::Out;
        } else if (state == LineState::Out) {
            current.ende = point(current, line);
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
