#include "import/AscConverter.h"

#include "import/ConverterTime.h"
#include "import/ReaderContext.h"
#include "platform/Labels.h"

namespace {

const QChar mark = QLatin1Char('#');
const QChar control = QLatin1Char('@');

// Each pair of "#" in the line becomes an italic run; an odd last one opens
// a run the line does not close.
QString italics(QString line)
{
    for (qsizetype at = line.indexOf(mark); at >= 0; at = line.indexOf(mark)) {
        line.replace(at, 1, QStringLiteral("<i>"));
        if (const qsizetype next = line.indexOf(mark); next >= 0)
            line.replace(next, 1, QStringLiteral("</i>"));
    }
    return line;
}

// "A.12" names the title A12; a second "." stays.
QString withoutFirstPoint(QString name)
{
    if (const qsizetype point = name.indexOf(QLatin1Char('.')); point >= 0)
        name.remove(point, 1);
    return name;
}

} // namespace

namespace ImportFormats {
extern const ImportFormat cheetahAsc; // listed in ImportFormats.cpp
}

constinit const ImportFormat ImportFormats::cheetahAsc = {
    .label = "Cheetah (.asc)",
    .converter = makeConverter<AscConverter>,
};

AscConverter::AscConverter() : cTitlelistConverter(ImportFormats::cheetahAsc) {}

void AscConverter::DoConvert(const QString &text)
{
    if (!text.startsWith(control))
        Refuse(Labels::text("importnotformat", "This is not a ^1 file", {label}));
    ReaderContext run(*this);
    const QStringList blocks = ReaderContext::blocks(text);
    run.Units(blocks, qint32(blocks.size()), [&](const QString &block) {
        const QStringList lines = ReaderContext::lines(block);
        // Number, in and out point: a title, with text lines or without.
        if (block.startsWith(control) || lines.size() < 3)
            return true;
        cTitle title;
        title.filename(withoutFirstPoint(lines[0]));
        title.start = ConverterTime::labelPoint(title, Tc(), lines[1]);
        title.ende = ConverterTime::labelPoint(title, Tc(), lines[2]);
        for (qsizetype i = 3; i < lines.size(); ++i)
            title.lines << italics(lines[i]);
        titlelist.titles.append(title);
        return true;
    });
    run.CloseTold(text);
}
