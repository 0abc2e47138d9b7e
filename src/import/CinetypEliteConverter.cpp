#include "import/CinetypEliteConverter.h"

#include "import/ConverterTime.h"
#include "import/ReaderContext.h"
#include "platform/Text.h"

#include <vector>

namespace {

QString withoutFirst(QString text, QChar c)
{
    const qsizetype at = text.indexOf(c);
    return at < 0 ? text : text.remove(at, 1);
}

// The character position (from 1) of every UTF-16 index of a text, made
// once so that locating lines stays linear on long lists.
std::vector<qint32> characterPositions(const QString &text)
{
    std::vector<qint32> positions(size_t(text.size()) + 1);
    qint32 position = 1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        positions[size_t(i)] = position;
        if (!(text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()))
            ++position;
    }
    positions[size_t(text.size())] = position;
    return positions;
}

} // namespace

namespace ImportFormats {
extern const ImportFormat cinetypTimeCode2; // listed in ImportFormats.cpp
}

constinit const ImportFormat ImportFormats::cinetypTimeCode2 = {
    .label = "Cinetyp TimeCode 2",
    .converter = makeConverter<CinetypEliteConverter>,
};

CinetypEliteConverter::CinetypEliteConverter() : cTitlelistConverter(ImportFormats::cinetypTimeCode2) {}

void CinetypEliteConverter::DoConvert(const QString &text)
{
    ReaderContext run(*this);
    const QString lineEnd = lineEndCR;
    const std::vector<qint32> positions = characterPositions(text);
    const QStringList blocks = ReaderContext::blocks(text);
    const qint32 last = qint32(blocks.size()) - 1;
    qsizetype blockStart = 0; // UTF-16 index of the block in the text
    for (qint32 i = 0; i <= last; ++i) {
        qsizetype search = blockStart;
        QStringList lines = ReaderContext::lines(blocks[i]);
        while (lines.size() >= 2 && lines[0].trimmed().isEmpty())
            lines.removeFirst();
        const QStringList header = ReaderContext::words(lines.value(0));
        // A header that names both points is a title also without a text line.
        if ((lines.size() >= 2 || header.size() >= 3) && ReaderContext::startsWithDigit(lines.value(0).trimmed())) {
            cTitle title;
            if (header.size() >= 3) {
                const QString number = withoutFirst(withoutFirst(withoutFirst(header[0], u')'), u':'), u'.');
                title.eventnr = Text::leadingInt(number);
                title.start = ConverterTime::labelPoint(title, Tc(), header[1]);
                title.ende = ConverterTime::labelPoint(title, Tc(), header[2]);
            } else {
                // A number and one label: a point the list leaves not set.
                title.unsetpoint(lines[0].trimmed());
            }
            bool italicBlock = false;
            for (qsizetype l = 1; l < lines.size(); ++l) {
                QString line = lines[l];
                if (!line.isEmpty()) {
                    // The line's place in the text gives its italics; a
                    // repeat of its text earlier in the block comes first.
                    const qsizetype at = text.indexOf(line, search, Qt::CaseInsensitive);
                    if (at >= 0) {
                        line = MakeItalic(line, positions[size_t(at)]);
                        search = at + 1;
                    }
                }
                line = line.trimmed();
                const qsizetype dash = line.indexOf(u'_');
                if (dash >= 0)
                    line[dash] = u'-';
                if (line.startsWith(u'#')) {
                    line.remove(0, 1);
                    italicBlock = true;
                }
                title.lines << (italicBlock ? QStringLiteral("<i>") + line + QStringLiteral("</i>") : line);
            }
            titlelist.titles.append(title);
            ProgressStep(i, last);
            if (UserCancelled())
                break;
        }
        blockStart += blocks[i].size() + 2 * lineEnd.size();
    }
    run.NameTimingInText();
    run.Close();
}
