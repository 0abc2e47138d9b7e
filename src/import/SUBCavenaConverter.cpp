/*
 * Turns the text into titles in one pass over its lines: a timecode line appends a new title, and
 * the text lines after it go, without their tags, to the title appended last. The title list
 * itself thus holds the only state kept between lines.
 */
#include "import/SUBCavenaConverter.h"

#include "import/ConverterTime.h"
#include "import/ReaderContext.h"
#include "platform/Text.h"
#include "timecode/TimecodeDigits.h"

#include <QRegularExpression>

namespace {

const QString backslash = QStringLiteral("\\");

} // namespace

namespace ImportFormats {
extern const ImportFormat cavenaSub; // listed in ImportFormats.cpp
}

constinit const ImportFormat ImportFormats::cavenaSub = {
    .label = "Cavena SUB",
    .converter = makeConverter<SUBCavenaConverter>,
};

SUBCavenaConverter::SUBCavenaConverter() : cTitlelistConverter(ImportFormats::cavenaSub) {}

void SUBCavenaConverter::DoConvert(const QString &text)
{
    ReaderContext run(*this);
    for (const QString &line : ReaderContext::lines(ChangeSeparators(text))) {
        if (line.startsWith(QStringLiteral("* ")))
            continue;
        if (TimecodeDigits::isLabelPair(line, u'\\')) {
            cTitle title;
            // Fields count from 1: "00:00:01:00\00:00:03:00" gives the in time as field 1 and the
            // out time as field 2.
            title.start = ConverterTime::normalisedLabel(title, Tc(), Text::field(line, backslash, 1));
            title.ende = ConverterTime::normalisedLabel(title, Tc(), Text::field(line, backslash, 2));
            titlelist.titles.append(title);
        } else if (!titlelist.titles.isEmpty()) {
            // Text before the first timecode line belongs to no title.
            titlelist.titles.last().lines << StripTags(line);
        }
    }
    run.Close();
}

QString SUBCavenaConverter::StripTags(const QString &line) const
{
    // Barring "<" inside a tag keeps a lone one as text: "a < b <i>c" becomes "a < b c".
    static const QRegularExpression tag(QStringLiteral("<[^<>]*>"));
    return QString(line).remove(tag);
}
