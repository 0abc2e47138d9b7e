#include "import/StructuredTitlesConverter.h"

#include "import/ConverterTime.h"
#include "import/ReaderContext.h"
#include "platform/NilObjectError.h"
#include "platform/Text.h"

#include <algorithm>

namespace {

const QString comma = QStringLiteral(",");
// The in time of the block that ends the list ("9999   --:--:--:--,--:--:--:--").
const QString endOfList = QStringLiteral("--:--:--:--");

} // namespace

namespace ImportFormats {
extern const ImportFormat structuredTitles; // listed in ImportFormats.cpp
}

constinit const ImportFormat ImportFormats::structuredTitles = {
    .label = "Structured Titles",
    .converter = makeConverter<StructuredTitlesConverter>,
};

StructuredTitlesConverter::StructuredTitlesConverter() : cTitlelistConverter(ImportFormats::structuredTitles) {}

void StructuredTitlesConverter::DoConvert(const QString &text)
{
    // Blocks after the end of the list are not read; the run says how many.
    ReaderContext run(*this, {"structuredafterendone",
                              "1 block after the end of the list (the block whose in time is --:--:--:--) was not read.",
                              "structuredafterendmany",
                              "^1 blocks after the end of the list (the block whose in time is --:--:--:--) were not read."});
    const QStringList blocks = ReaderContext::blocks(text);
    const qint32 count = qint32(blocks.size());
    // Text of a block that makes no title goes on to the latest title made.
    qsizetype current = -1;
    // Block 1 is the header.
    for (qint32 i = 2; i <= count; ++i) {
        const QString &block = blocks[i - 1];
        const QStringList lines = ReaderContext::lines(block);
        const QString times = Text::mid(lines.value(0), 8);
        const QString in = Text::field(times, comma, 1);
        const QString out = Text::field(times, comma, 2);
        if (in.trimmed() == endOfList) {
            const auto holdsText = [](const QString &after) { return !after.trimmed().isEmpty(); };
            if (const qint32 after = qint32(std::count_if(blocks.begin() + i, blocks.end(), holdsText)); after > 0)
                run.Skipped(after);
            break;
        }
        // An out point not set keeps its title untimed, named.
        if (!in.isEmpty() && !out.isEmpty()) {
            cTitle title;
            title.eventnr = Text::leadingInt(Text::left(block, 4));
            title.start = ConverterTime::labelPoint(title, Tc(), in);
            title.ende = ConverterTime::labelPoint(title, Tc(), out);
            titlelist.titles.append(title);
            current = titlelist.titles.size() - 1;
        }
        for (qsizetype l = 2; l < lines.size(); ++l) {
            if (current < 0)
                throw NilObjectError("text lines before the first title");
            titlelist.titles[current].lines << Text::mid(lines[l], 7);
        }
        ProgressStep(i, count);
        if (UserCancelled())
            break;
    }
    run.Close();
}
