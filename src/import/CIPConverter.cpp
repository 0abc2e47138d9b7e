/*
 * Cuts the text into records at each CR followed by "#" and makes a title of each record that
 * begins with 0: points and file name from its first line, text from the rest. A character
 * position runs along with records and lines, as the italic map is asked by place in the whole
 * text.
 */
#include "import/CIPConverter.h"

#include "import/ConverterTime.h"
#include "import/ReaderContext.h"
#include "platform/Text.h"

namespace {

const QString italicStyle = QStringLiteral("/style italic");

} // namespace

namespace ImportFormats {
extern const ImportFormat cipTempo; // listed in ImportFormats.cpp
}

constinit const ImportFormat ImportFormats::cipTempo = {
    .label = "CIP Tempo",
    .converter = makeConverter<CIPConverter>,
};

CIPConverter::CIPConverter() : cTitlelistConverter(ImportFormats::cipTempo) {}

void CIPConverter::DoConvert(const QString &text)
{
    ReaderContext run(*this, {"cipskipped", "1 title was skipped: the file begins with its \"#\" line, where a "
                                            "header line belongs."});
    const QStringList records = ReaderContext::split(text, QStringLiteral("\r#"));
    qint32 position = 1; // of the record's first character in the italic map
    // Counted in the loop header, so records passed over by continue move the position too. The 2
    // stands for the CR and "#" taken out by the split: behind a first record of 3 characters the
    // next begins at 1 + 3 + 2 = 6.
    for (qsizetype r = 0; r < records.size(); position += Text::length(records[r++]) + 2) {
        const QString &record = records[r];
        const QStringList lines = ReaderContext::linesWithEmptyLast(record);
        if (!record.startsWith(QLatin1Char('0'))) {
            // Only a "#" behind a CR is split off, so a file opening with its "#" line still has
            // it here.
            if (r == 0 && record.startsWith(QStringLiteral("#0")) && lines.size() >= 2)
                run.Skipped();
            continue;
        }
        const QStringList header = ReaderContext::tabFields(lines[0], 3);
        cTitle title;
        title.start = ConverterTime::normalisedLabel(title, Tc(), header.value(1).trimmed());
        title.ende = ConverterTime::normalisedLabel(title, Tc(), header.value(2).trimmed());
        title.filename(Text::format(Text::leadingInt(header[0].trimmed()), QStringLiteral("0000")));
        qint32 at = position + Text::length(lines[0]) + 1;
        for (qsizetype i = 1; i < lines.size(); at += Text::length(lines[i++]) + 1) {
            const QString &line = lines[i];
            title.lines << line;
            // Italic when its third and its last but one character are; an
            // empty line has no characters of its own.
            const bool italic = !line.isEmpty() && IsItalic(at + 2) && IsItalic(at + Text::length(line) - 2);
            // isBlockLine(0) tells the added style line from caption text that reads the same;
            // later italic lines then add no second one.
            if (italic && !(title.isBlockLine(0) && Text::equalsIgnoreCase(title.lines.first(), italicStyle)))
                title.prependBlockLine(italicStyle);
        }
        titlelist.titles.append(title);
    }
    run.Close();
}
