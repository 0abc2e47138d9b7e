#include "import/BSPlayerConverter.h"

#include "import/ConverterTime.h"
#include "import/ReaderContext.h"
#include "platform/Text.h"

namespace {

const QString openBrace = QStringLiteral("{");
const QString closeBrace = QStringLiteral("}");

} // namespace

namespace ImportFormats {
extern const ImportFormat bsPlayer; // listed in ImportFormats.cpp
}

constinit const ImportFormat ImportFormats::bsPlayer = {
    .label = "BSPlayer",
    .converter = makeConverter<BSPlayerConverter>,
};

BSPlayerConverter::BSPlayerConverter() : cTitlelistConverter(ImportFormats::bsPlayer) {}

void BSPlayerConverter::DoConvert(const QString &text)
{
    ReaderContext run(*this);
    qint32 count = 0;
    for (const QString &line : ReaderContext::lines(ChangeSeparators(text))) {
        if (line.isEmpty())
            continue;
        // Each point is what follows the first "{" of its "}"-field; the text
        // follows the last "}", so brace codes before it are dropped.
        const QString in = Text::field(Text::field(line, closeBrace, 1), openBrace, 2);
        const QString out = Text::field(Text::field(line, closeBrace, 2), openBrace, 2);
        cTitle title;
        title.start = ConverterTime::fromFrames(Tc(), in);
        title.ende = ConverterTime::fromFrames(Tc(), out);
        title.filename(Text::format(++count, QStringLiteral("0000")));
        title.lines = ReaderContext::split(line.mid(line.lastIndexOf(closeBrace) + 1), QStringLiteral("|"));
        titlelist.titles.append(title);
    }
    run.Close();
}
