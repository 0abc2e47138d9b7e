#include "import/FilmTextStudioConverter.h"

#include "import/ConverterTime.h"
#include "import/ReaderContext.h"
#include "platform/Numbers.h"
#include "platform/Text.h"
#include "timecode/TimeCodeOld.h"

namespace {

const QString separator = QStringLiteral("----------");
constexpr double framesPerFoot = 16;

double number(const QString &field)
{
    return Text::leadingNumber(field);
}

} // namespace

namespace ImportFormats {
extern const ImportFormat filmtextStudio; // listed in ImportFormats.cpp
}

constinit const ImportFormat ImportFormats::filmtextStudio = {
    .label = "Filmtext Studio",
    .converter = makeConverter<FilmTextStudioConverter>,
};

FilmTextStudioConverter::FilmTextStudioConverter() : cTitlelistConverter(ImportFormats::filmtextStudio) {}

void FilmTextStudioConverter::DoConvert(const QString &text)
{
    ReaderContext run(*this);
    // Cut left to right: hyphens over a multiple of ten stay with the titles.
    const QString titles = text.split(separator).last();
    const QStringList blocks = ReaderContext::split(titles, lineEndCR + lineEndCR + lineEndCR);
    // Positions are frames at the chosen rate, counted from foot 0.
    TimeCodeOld tc(framerate);
    const qint32 count = qint32(blocks.size());
    for (qint32 k = 1; k <= count; ++k) {
        const QString &block = blocks[k - 1];
        if (!Text::startsWithIgnoreCase(block, QStringLiteral("F"))) {
            cTitle &title = titlelist.titles.emplace_back();
            QStringList lines = ReaderContext::lines(block);
            lines.removeAll(QString());
            if (!lines.isEmpty()) {
                const QStringList fields = QString(lines[0]).replace(u'-', u' ').split(u' ', Qt::SkipEmptyParts);
                if (fields.size() >= 6) {
                    title.eventnr = Text::leadingInt(fields[0]);
                    const qint32 in = Numbers::toInt32(number(fields[1]) * framesPerFoot + number(fields[2]));
                    const qint32 out = Numbers::toInt32(number(fields[4]) * framesPerFoot + number(fields[5]) + 1);
                    // A position of a day's frames or more is past the day,
                    // named as feet-frames: the title is skipped, not wrapped.
                    // One with a sign ("+0001-00") is none, never read without it.
                    const auto point = [&](qint32 frames, const QString &feet, const QString &rest) {
                        const bool sign = feet.contains(u'+') || rest.contains(u'+');
                        return ConverterTime::pointOf(
                            title, sign ? std::nullopt : ConverterTime::fromFrameCount(tc, frames), feet + u'-' + rest);
                    };
                    title.start = point(in, fields[1], fields[2]);
                    title.ende = point(out, fields[4], fields[5]);
                }
                for (qsizetype l = 1; l < lines.size(); ++l) {
                    const QString line = lines[l].trimmed();
                    if (!line.isEmpty())
                        title.lines << line;
                }
            }
        }
        ProgressStep(k, count);
        if (UserCancelled())
            break;
    }
    run.Close();
}
