#include "import/EDLConverter.h"

#include "import/ConverterText.h"
#include "platform/Text.h"

namespace {

// An event line's text from this column on: the last three characters of
// the source out, then the record in and the record out, single blanks between.
constexpr int recordColumn = 50;

const QString clipName = QStringLiteral("CLIP NAME: ");

} // namespace

EDLConverter::EDLConverter()
{
    label = QStringLiteral("CMX 3600");
}

void EDLConverter::DoConvert(const QString &text)
{
    endline = GuessSeparator(text);
    const QStringList lines = ConverterText::lines(text);
    const qint32 lastLine = qint32(lines.size()) - 1;
    qint32 events = 0;
    qsizetype current = -1;
    for (const QString &line : lines) {
        if (ConverterText::startsWithDigit(line)) {
            const QStringList pieces = Text::fields(Text::mid(line, recordColumn), QStringLiteral(" "));
            if (pieces.size() >= 3) {
                cTitle title;
                title.eventnr = ++events;
                title.start = pieces[1];
                title.ende = pieces[2];
                titlelist.titles.append(title);
                current = titlelist.titles.size() - 1;
            }
        } else if (line.startsWith(u'*')) {
            const int at = Text::indexOfIgnoreCase(line, clipName);
            if (at > 0 && current >= 0)
                titlelist.titles[current].filename(Text::mid(line, at + clipName.size()).trimmed());
        }
        if (events >= 1)
            ProgressStep(events, lastLine);
        if (UserCancelled())
            break;
    }
    CreateEDL(documentname.toUpper(), 0, qint32(titlelist.titles.size()) - 1);
}
