/*
 * Reads tab-separated text in one pass and in file order, since a line without a number adds its
 * text to the title appended last.
 */
#include "import/SonicProducerConverter.h"

#include "import/ConverterTime.h"
#include "import/ReaderContext.h"
#include "platform/Text.h"

namespace ImportFormats {
// A const at namespace scope has internal linkage unless first declared extern, so without this
// the definition below could not be linked from ImportFormats.cpp.
extern const ImportFormat sonicProducer; // listed in ImportFormats.cpp
}
namespace ExportFormats {
extern const ExportFormat sonicProducer; // listed in ExportRegistry.cpp
}

constinit const ImportFormat ImportFormats::sonicProducer = {
    .label = "Sonic Producer",
    .converter = makeConverter<SonicProducerConverter>,
    .exportRow = &ExportFormats::sonicProducer,
};

SonicProducerConverter::SonicProducerConverter() : cTitlelistConverter(ImportFormats::sonicProducer) {}

void SonicProducerConverter::DoConvert(const QString &text)
{
    ReaderContext run(*this);
    const QStringList lines = ReaderContext::lines(text);
    const qint32 last = qint32(lines.size()) - 1;
    // Index of the latest title; while it is -1, text lines without a number are dropped.
    qsizetype current = -1;
    for (qint32 i = 0; i <= last; ++i) {
        // A title line: its number, in, out and text.
        const QStringList fields = lines[i].startsWith(u'\t') ? Text::fields(lines[i], QStringLiteral("\t"))
                                                               : ReaderContext::tabFields(lines[i], 4);
        // Fewer than four fields: not a line of the list. A fifth is ignored.
        if (fields.size() >= 4) {
            // "1", in, out, "Hello", then three tabs and "World", give one title with two lines;
            // in and out of the second line go unread.
            if (!fields[0].isEmpty()) {
                cTitle title;
                title.eventnr = Text::leadingInt(fields[0]);
                title.start = ConverterTime::labelPoint(title, Tc(), fields[1]);
                title.ende = ConverterTime::labelPoint(title, Tc(), fields[2]);
                title.lines << fields[3];
                titlelist.titles.append(title);
                current = titlelist.titles.size() - 1;
            } else if (current >= 0) {
                titlelist.titles[current].lines << fields[3];
            }
        }
        ProgressStep(i, last);
        if (UserCancelled())
            break;
    }
    // Reached after a cancel too, with the titles read so far kept in titlelist.
    run.Close();
}
