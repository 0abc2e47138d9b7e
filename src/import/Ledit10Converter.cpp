#include "import/Ledit10Converter.h"

#include "import/ConverterTime.h"
#include "import/ReaderContext.h"
#include "platform/Text.h"
#include "timecode/TimecodeDigits.h"

#include <algorithm>

namespace {

const QString dash = QStringLiteral("-");

// Where the "-" between the points stands: after an in point not set, of
// fields of one or two "-" ("--:--:--:---00:00:04:00"), the one after its
// last field; else the first; -1 without one.
qsizetype pointsDash(const QString &times)
{
    qsizetype at = 0;
    bool joined = false;
    for (;;) {
        const qsizetype field = at;
        while (at < times.size() && times[at] == u'-' && at - field < 2)
            ++at;
        if (at == field || at == times.size() || (times[at] != u':' && times[at] != u';' && times[at] != u'.'))
            break;
        ++at;
        joined = true;
    }
    if (joined && at < times.size() && times[at] == u'-' && at > 0 && times[at - 1] == u'-')
        return at;
    return times.indexOf(dash);
}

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
            // The out point joined across a blank after the "-" where a field
            // stays after it: a line ends with one.
            if (!times.isEmpty() && pointsDash(times) == times.size() - 1 && next + 1 < fields.size())
                times += fields[next++];
            if (next < fields.size()) {
                const qsizetype at = pointsDash(times);
                const QString in = times.left(at);
                // The out point up to a "-" after it, a sign of its own kept.
                const QString rest = times.mid(at + 1);
                const QString out = rest.startsWith(dash) ? rest : Text::field(rest, dash, 1);
                cTitle title;
                title.eventnr = ++count;
                // Without a "-" (one point, or a label with a blank inside)
                // or one not set alone, the title's points are not set: it
                // is kept untimed, and named. Nothing before the "-" (a
                // sign) is no point a list writes.
                if (at < 0 || TimecodeDigits::isUnsetLabel(times)) {
                    title.unsetpoint(times);
                } else if (in.isEmpty()) {
                    title.start = ConverterTime::pointOf(title, std::nullopt, times);
                } else {
                    title.start = point(title, in, in);
                    title.ende = point(title, out, in);
                }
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

namespace {

// How a point counts: feet are digits with one "." ("0123.05"), a frame
// count digits only; any other point is a label.
enum class Kind { Label, Feet, Frames };

Kind kindOf(const QString &point)
{
    const qsizetype dots = point.count(QLatin1Char('.'));
    const bool number =
        std::all_of(point.begin(), point.end(), [](QChar c) { return (c >= u'0' && c <= u'9') || c == u'.'; });
    if (point.isEmpty() || dots > 1 || !number)
        return Kind::Label;
    return dots == 1 ? Kind::Feet : Kind::Frames;
}

} // namespace

QString Ledit10Converter::point(cTitle &title, const QString &value, const QString &in)
{
    // The in point says how both count; an out point of another kind is
    // one whose time cannot be read, never 0 or its leading digits.
    const Kind kind = kindOf(in);
    if (kind == Kind::Label)
        return ConverterTime::labelPoint(title, Tc(), value);
    if (kindOf(value) != kind)
        return ConverterTime::pointOf(title, std::nullopt, value.trimmed());
    if (kind == Kind::Feet)
        return ConverterTime::feetPoint(title, Tc(), value);
    return ConverterTime::framesPoint(title, Tc(), value);
}
