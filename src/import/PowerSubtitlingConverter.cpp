/*
 * Reads titles from plain text by line position alone, four lines to a title. DoConvert strips
 * blank lines at both ends, since one at the top would shift every group, fills up the last group,
 * builds a title from each group and closes the run through ReaderContext.
 */
#include "import/PowerSubtitlingConverter.h"

#include "import/ConverterTime.h"
#include "import/ReaderContext.h"
#include "platform/Text.h"

namespace {

constexpr qint32 groupSize = 4;

bool isBlank(const QString &line)
{
    return line.trimmed().isEmpty();
}

} // namespace

namespace ImportFormats {
extern const ImportFormat powerSubtitling; // listed in ImportFormats.cpp
}

constinit const ImportFormat ImportFormats::powerSubtitling = {
    .label = "Power Subtitling",
    .converter = makeConverter<PowerSubtitlingConverter>,
};

PowerSubtitlingConverter::PowerSubtitlingConverter() : cTitlelistConverter(ImportFormats::powerSubtitling) {}

void PowerSubtitlingConverter::DoConvert(const QString &text)
{
    ReaderContext run(*this);
    QStringList lines = ReaderContext::lines(text);
    while (!lines.isEmpty() && isBlank(lines.first()))
        lines.removeFirst();
    while (!lines.isEmpty() && isBlank(lines.last()))
        lines.removeLast();
    // The last group filled up with empty lines.
    lines.resize((lines.size() + groupSize - 1) / groupSize * groupSize);
    // Seven lines have become eight, so lines[g + 1] and lines[g + 2] exist in every group; with
    // no lines last is -1 and the loop does not run.
    const qint32 last = qint32(lines.size()) - 1;
    for (qint32 g = 0; g <= last; g += groupSize) {
        // Blanks beside the labels are no part of them.
        QStringList fields = ReaderContext::words(lines[g]);
        // Missing labels become empty strings, and words past the third are dropped.
        fields.resize(3);
        cTitle title;
        const qsizetype bracket = fields[0].indexOf(u')');
        // "12)" loses its bracket and is read as 12.
        title.eventnr = Text::leadingInt(bracket < 0 ? fields[0] : QString(fields[0]).remove(bracket, 1));
        title.start = ConverterTime::labelPoint(title, Tc(), fields[1]);
        title.ende = ConverterTime::labelPoint(title, Tc(), fields[2]);
        title.lines << lines[g + 1];
        // The first text line is kept even when empty, the second only when it is not.
        if (!lines[g + 2].isEmpty())
            title.lines << lines[g + 2];
        titlelist.titles.append(title);
        ProgressStep(g, last);
        if (UserCancelled())
            break;
    }
    run.Close();
}
