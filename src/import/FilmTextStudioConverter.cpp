#include "import/FilmTextStudioConverter.h"

#include "import/ConverterTime.h"
#include "import/ReaderContext.h"
#include "platform/Text.h"
#include "timecode/TimeCodeOld.h"

namespace {

const QString separator = QStringLiteral("----------");
constexpr qint32 framesPerFoot = 16;

// A field of a header, where runs of blanks and "-" part the fields; a "-"
// that stands as a sign before it ("2 -0001-00") makes its position none.
struct Field {
    QString text;
    bool sign = false;
};

QList<Field> fieldsOf(const QString &header)
{
    QList<Field> fields;
    const auto parts = [&](qsizetype at) { return header[at] == u' ' || header[at] == u'-'; };
    for (qsizetype at = 0; at < header.size();) {
        bool sign = false;
        for (; at < header.size() && parts(at); ++at)
            sign = sign || ConverterTime::isSign(header, at);
        const qsizetype from = at;
        while (at < header.size() && !parts(at))
            ++at;
        if (at > from)
            fields.append({header.mid(from, at - from), sign});
    }
    return fields;
}

// A position as the file writes it, its signs kept.
QString written(const Field &feet, const Field &frames)
{
    const auto one = [](const Field &field) { return (field.sign ? QStringLiteral("-") : QString()) + field.text; };
    return one(feet) + u'-' + one(frames);
}

// The frames of feet and frames, none with a sign.
std::optional<qint64> framesOf(const Field &feet, const Field &frames)
{
    if (feet.sign || frames.sign)
        return std::nullopt;
    return ConverterTime::feetAndFramesOf(feet.text, frames.text, framesPerFoot);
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
                const QList<Field> fields = fieldsOf(lines[0]);
                if (fields.size() >= 6) {
                    title.eventnr = Text::leadingInt(fields[0].text);
                    // A position that cannot be read, or of a day's frames
                    // or more, is named as the file writes it: the title is
                    // skipped, never read as 0 nor wrapped.
                    const std::optional<qint64> in = framesOf(fields[1], fields[2]);
                    const std::optional<qint64> last = framesOf(fields[4], fields[5]);
                    title.start = ConverterTime::pointOf(title, ConverterTime::fromFrameCount(tc, in),
                                                         written(fields[1], fields[2]));
                    title.ende = ConverterTime::pointOf(
                        title, last ? ConverterTime::fromFrameCount(tc, *last + 1) : std::nullopt,
                        written(fields[4], fields[5]));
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
