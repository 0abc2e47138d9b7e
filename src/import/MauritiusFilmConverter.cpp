/*
 * Turns a list with positions in feet into titles, one per block of lines. The text goes through
 * ChangeSeparators, is cut into blocks with the help of a test for a title's head, and each block
 * that is long enough is appended to titlelist before the run is closed.
 */
#include "import/MauritiusFilmConverter.h"

#include "import/ConverterTime.h"
#include "import/ReaderContext.h"
#include "platform/Text.h"

namespace ImportFormats {
extern const ImportFormat mauritiusFilm; // listed in ImportFormats.cpp
}

constinit const ImportFormat ImportFormats::mauritiusFilm = {
    .label = "Mauritius Film",
    .converter = makeConverter<MauritiusFilmConverter>,
};

MauritiusFilmConverter::MauritiusFilmConverter() : cTitlelistConverter(ImportFormats::mauritiusFilm) {}

void MauritiusFilmConverter::DoConvert(const QString &text)
{
    ReaderContext run(*this);
    const QString slash = QStringLiteral("/");
    // A title's head: its number, then its in and out positions.
    const auto headed = [&](const QString &block) {
        // The size test has to come first, as lines[1] is read right after it. Only whether both
        // positions can be read counts here, not their values.
        const QStringList lines = ReaderContext::lines(block);
        return lines.size() >= 2 && ConverterTime::feetOf(Tc(), Text::field(lines[1], slash, 1))
            && ConverterTime::feetOf(Tc(), Text::field(lines[1], slash, 2));
    };
    for (const QString &block : ReaderContext::blocks(ChangeSeparators(text), headed)) {
        const QStringList lines = ReaderContext::lines(block);
        // Number, positions and at least one text line are needed, so a block without text gives
        // no title.
        if (lines.size() < 3)
            continue;
        cTitle title;
        title.start = ConverterTime::feetPoint(title, Tc(), Text::field(lines[1], slash, 1));
        title.ende = ConverterTime::feetPoint(title, Tc(), Text::field(lines[1], slash, 2));
        title.filename(Text::format(Text::leadingInt(lines[0]), QStringLiteral("0000")));
        title.lines = lines.mid(2);
        titlelist.titles.append(title);
    }
    run.Close();
}
