#include "import/EuroLab2Converter.h"

#include "import/ReaderContext.h"
#include "platform/Numbers.h"
#include "platform/Text.h"
#include "timecode/TimeCode.h"
#include "timecode/TimeCodeOld.h"

namespace {

const QString dash = QStringLiteral("-");

} // namespace

namespace ImportFormats {
extern const ImportFormat euroLab2; // listed in ImportFormats.cpp
}

constinit const ImportFormat ImportFormats::euroLab2 = {
    .label = "EuroLab 2",
    .converter = makeConverter<EuroLab2Converter>,
};

EuroLab2Converter::EuroLab2Converter() : cTitlelistConverter(ImportFormats::euroLab2) {}

void EuroLab2Converter::DoConvert(const QString &text)
{
    ReaderContext run(*this);
    // Reel hours are real time: at 23.98 and 29.97 an hour is not a whole
    // number of timecode hours.
    TimeCode reel = time();
    const QString separator = lineEndCR;
    const QStringList records = ReaderContext::split(text, separator + QLatin1Char('@') + separator);
    const qint32 last = qint32(records.size()) - 1;
    qint32 position = 1; // of the record's first character in the italic map
    for (qint32 i = 0; i <= last; position += Text::length(records[i++]) + 3) {
        TimeCode point = time();
        cTitle title;
        qint32 at = position;
        for (const QString &original : ReaderContext::split(records[i], separator)) {
            const QString line = QString(original).remove(QLatin1Char('\t'));
            if (line.startsWith(QLatin1Char('*'))) {
                const QString positions = Text::field(line.mid(1), QStringLiteral(" "), 1);
                point.SetFeet(Text::leadingNumber(Text::field(positions, dash, 1)));
                point.Plus(reel);
                title.start = point.GetText();
                point.SetFeet(Text::leadingNumber(Text::field(positions, dash, 2)));
                point.Plus(reel);
                title.ende = point.GetText();
            } else if (Text::startsWithIgnoreCase(line, QStringLiteral("REEL "))) {
                reel.SetTotalSeconds(Numbers::trunc(Text::leadingNumber(Text::mid(line, 6))) * 3600);
            } else if (!line.isEmpty()) {
                title.lines << MakeItalic(line, at);
            }
            at += Text::length(original) + 1;
        }
        titlelist.titles.append(title);
        ProgressStep(i, last);
        if (UserCancelled())
            break;
    }
    run.Close();
}

TimeCode EuroLab2Converter::time() const
{
    TimeCode value;
    value.SetFps(Tc().Fps());
    return value;
}
