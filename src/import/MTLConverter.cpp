#include "import/MTLConverter.h"

#include "import/ConverterTime.h"
#include "import/ReaderContext.h"
#include "platform/Text.h"
#include "timecode/TimecodeDigits.h"

#include <algorithm>
#include <optional>

namespace {

bool isBlank(const QString &line)
{
    return std::all_of(line.begin(), line.end(), [](QChar c) { return c == u' ' || c == u'\t'; });
}

// Whether a line is a title's header: its number, then an in point in a
// label's shape ("12a 10:00:01:00 10:00:03:12").
bool isHeader(const QString &line)
{
    const QStringList words = ReaderContext::words(line);
    return words.size() >= 2 && ReaderContext::startsWithDigit(words[0]) && TimecodeDigits::standsForLabel(words[1]);
}

// The text as blocks are cut from it: one leading line end dropped when an
// empty line follows later; a run of lines of blanks and tabs alone made
// empty where it stands between titles, before a header, an empty line or
// the text's end, so that it ends its block as an empty line does (never
// joining the next block's header to the title above as text), but kept
// as text inside a title ("First", "   ", "still first?"); then runs of
// empty lines made one.
QString tidied(QString text, const QString &lineEnd)
{
    const QString twoEnds = lineEnd + lineEnd;
    if (text.startsWith(lineEnd) && text.indexOf(twoEnds) > 0)
        text.remove(0, lineEnd.size());
    QStringList lines = text.split(lineEnd);
    for (qsizetype at = 0; at < lines.size();) {
        if (lines[at].isEmpty() || !isBlank(lines[at])) {
            ++at;
            continue;
        }
        qsizetype after = at;
        while (after < lines.size() && !lines[after].isEmpty() && isBlank(lines[after]))
            ++after;
        if (after == lines.size() || lines[after].isEmpty() || isHeader(lines[after])) {
            for (qsizetype l = at; l < after; ++l)
                lines[l].clear();
        }
        at = after;
    }
    text = lines.join(lineEnd);
    const QString threeEnds = twoEnds + lineEnd;
    while (text.contains(threeEnds))
        text.replace(threeEnds, twoEnds);
    return text;
}

// The header's three fields, its words as isHeader cuts them: blanks before
// a padded number are none of them.
QStringList headerFields(const QString &header)
{
    QStringList fields = ReaderContext::words(header);
    fields.resize(3);
    return fields;
}

QString italicised(QString line)
{
    line.replace(u'<', QStringLiteral("<i"));
    line.replace(u'>', QStringLiteral("</i>"));
    return Text::replaceAllIgnoreCase(line, QStringLiteral("<i"), QStringLiteral("<i>"));
}

} // namespace

namespace ImportFormats {
extern const ImportFormat mtlText; // listed in ImportFormats.cpp
}

constinit const ImportFormat ImportFormats::mtlText = {
    .label = "MTL Text",
    .converter = makeConverter<MTLConverter>,
};

MTLConverter::MTLConverter() : cTitlelistConverter(ImportFormats::mtlText) {}

QString MTLConverter::GetSuffix(const QString &number) const
{
    for (qsizetype i = 0; i < number.size(); ++i) {
        if (number[i] < u'0' || number[i] > u'9')
            return number.mid(i);
    }
    return {};
}

void MTLConverter::DoConvert(const QString &text)
{
    ReaderContext run(*this);
    const QStringList blocks = ReaderContext::blocks(tidied(text, lineEndCR));
    const qint32 last = qint32(blocks.size()) - 1;
    std::optional<cTitle> pending;
    for (qint32 i = 0; i <= last; ++i) {
        // An empty block (the text begins with an empty line) holds no
        // header: it is passed over.
        if (!blocks[i].isEmpty()) {
            QStringList lines = ReaderContext::lines(blocks[i]);
            if (!pending) {
                const QStringList fields = headerFields(lines.takeFirst());
                pending.emplace();
                pending->eventnr = Text::leadingInt(fields[0]);
                pending->eventsuffix = GetSuffix(fields[0]);
                pending->start = ConverterTime::labelPoint(*pending, Tc(), fields[1]);
                pending->ende = ConverterTime::labelPoint(*pending, Tc(), fields[2]);
            }
            for (const QString &line : lines)
                pending->lines << italicised(line);
            if (!pending->lines.isEmpty()) {
                titlelist.titles.append(*pending);
                pending.reset();
            }
        }
        if (i > 0)
            ProgressStep(i, last);
        if (UserCancelled())
            break;
    }
    run.Close();
}
