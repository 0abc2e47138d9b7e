#include "import/SubripConverter.h"

#include "import/ConverterText.h"
#include "import/ConverterTime.h"
#include "platform/Text.h"

namespace {

const QString arrow = QStringLiteral("-->");

} // namespace

SubripConverter::SubripConverter()
{
    label = QStringLiteral("Subrip (.srt)");
}

void SubripConverter::DoConvert(const QString &text)
{
    const QStringList blocks = ConverterText::blocks(text);
    const qint32 last = qint32(blocks.size()) - 1;
    for (qint32 i = 0; i <= last; ++i) {
        if (blocks[i].isEmpty())
            continue;
        const QStringList lines = ConverterText::lines(blocks[i]);
        cTitle title;
        const qint32 number = Text::leadingInt(lines[0]);
        if (lines.size() >= 2) {
            title.start = ConvertTC(Text::field(lines[1], arrow, 1).trimmed());
            title.ende = ConvertTC(Text::field(lines[1], arrow, 2).trimmed());
        }
        for (qsizetype l = 2; l < lines.size(); ++l) {
            if (!lines[l].isEmpty())
                title.lines << lines[l];
        }
        if (!title.lines.isEmpty()) {
            title.eventnr = number;
            titlelist.titles.append(title);
        }
        ProgressStep(i, last);
        if (UserCancelled())
            break;
    }
    CreateEDL(documentname.toUpper(), 0, qint32(titlelist.titles.size()) - 1);
}

QString SubripConverter::ConvertTC(const QString &time)
{
    return ConverterTime::fromClock(Tc(), Text::left(time, 8), Text::leadingNumber(Text::mid(time, 10)),
                                    1000, framerate);
}
