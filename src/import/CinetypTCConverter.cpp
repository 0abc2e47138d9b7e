#include "import/CinetypTCConverter.h"

#include "import/ConverterTime.h"
#include "import/ReaderContext.h"
#include "platform/Text.h"
#include "timecode/TimeCodeOld.h"
#include "timecode/TimecodeDigits.h"

#include <algorithm>

namespace ImportFormats {
extern const ImportFormat cinetypTimeCode; // listed in ImportFormats.cpp
}
namespace ExportFormats {
extern const ExportFormat cinetypTimecode; // listed in ExportRegistry.cpp
}

constinit const ImportFormat ImportFormats::cinetypTimeCode = {
    .label = "Cinetyp TimeCode",
    .converter = makeConverter<CinetypTCConverter>,
    .exportRow = &ExportFormats::cinetypTimecode,
};

CinetypTCConverter::CinetypTCConverter() : cTitlelistConverter(ImportFormats::cinetypTimeCode) {}

std::optional<QString> CinetypTCConverter::convertTC(const QString &timecode) const
{
    QString trimmed = timecode.trimmed();
    if (!tc || trimmed.isEmpty())
        return trimmed.remove(u'.');
    // The "." the list writes after the frames ends the label.
    if (trimmed.endsWith(u'.'))
        trimmed.chop(1);
    const std::optional<qint32> label = ConverterTime::labelOf(*tc, trimmed);
    if (!label)
        return std::nullopt;
    return tc->TCtoText(*label);
}

void CinetypTCConverter::DoConvert(const QString &text)
{
    ReaderContext run(*this);
    const QStringList blocks = ReaderContext::blocks(text);
    const qint32 last = qint32(blocks.size()) - 1;
    for (qint32 i = 0; i <= last; ++i) {
        QStringList lines = ReaderContext::lines(blocks[i]);
        // Lines of blanks before a block's time line (the file's first one
        // too) stand before the block; an empty line there is the list's
        // own, and shifts the block.
        while (lines.size() > 2 && !lines.first().isEmpty() && lines.first().trimmed().isEmpty())
            lines.removeFirst();
        if (lines.size() >= 2) {
            cTitle title;
            // The "-" between the points is the one the list writes between
            // blanks; else it follows a digit of the in point: one before it
            // is a sign, which makes the in point no label. Without a "-"
            // after the first digit, the in point has none (". - "): it ends
            // at the first "-".
            const QString &line = lines[0];
            const auto digit = std::find_if(line.begin(), line.end(), [](QChar c) { return c.isDigit(); });
            qsizetype dash = line.indexOf(QStringLiteral(" - "));
            dash = dash >= 0 ? dash + 1 : line.indexOf(u'-', digit - line.begin());
            if (dash < 0)
                dash = line.indexOf(u'-');
            // A point without a digit ("--.--.--.--.") is one the list leaves
            // not set.
            const auto point = [&](const QString &text) {
                const QString bare = text.trimmed();
                if (TimecodeDigits::isNotSet(bare))
                    return ConverterTime::labelPoint(title, Tc(), bare);
                return ConverterTime::pointOf(title, convertTC(text), bare);
            };
            if (dash >= 0) {
                title.start = point(line.left(dash));
                // The out point ends at a "-" after it, but for one not set.
                const QString rest = line.mid(dash + 1);
                title.ende = point(TimecodeDigits::isUnsetLabel(rest.trimmed()) ? rest
                                                                                : Text::field(rest, QStringLiteral("-"), 1));
            }
            // The number, one separator character, then the first text line;
            // blanks before a padded number are none of the line.
            const QString first = ReaderContext::words(lines[1]).value(0);
            const QString numbered =
                ReaderContext::startsWithDigit(first) ? lines[1].mid(lines[1].indexOf(first)) : lines[1];
            const QString number = Text::field(numbered, QStringLiteral(" "), 1);
            title.eventnr = Text::leadingInt(number);
            title.lines << Text::mid(numbered, Text::length(number) + 2);
            title.lines << lines.mid(2);
            titlelist.titles.append(title);
        }
        ProgressStep(i, last);
        if (UserCancelled())
            break;
    }
    run.NameTimingInText();
    run.Close();
}
