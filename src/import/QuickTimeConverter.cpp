#include "import/QuickTimeConverter.h"

#include "import/ConverterText.h"
#include "platform/Numbers.h"
#include "platform/Text.h"
#include "timecode/TimeCodeOld.h"

#include <optional>

namespace {

// A stamp's text with its fraction of a second as frames, rounded: "00:01:02.480"
// at 25 is "00:01:02:12". A fraction that rounds up to the full rate stays
// in the frames (.99 at 25 is frame 25); a stamp without a fraction is kept.
QString stampTimecode(const QString &stamp, double fps)
{
    if (!stamp.contains(QLatin1Char('.')))
        return stamp;
    const QString digits = Text::field(stamp, QStringLiteral("."), 2);
    const qint32 frames = Numbers::roundToInt32(Text::leadingNumber(QStringLiteral("0.") + digits) * fps);
    const QString separator = fps == 29.97 ? QStringLiteral(";") : QStringLiteral(":");
    return Text::field(stamp, QStringLiteral("."), 1) + separator + Text::format(frames, QStringLiteral("00"));
}

} // namespace

QuickTimeConverter::QuickTimeConverter()
{
    label = QStringLiteral("QuickTime");
}

void QuickTimeConverter::DoConvert(const QString &text)
{
    if (Text::indexOfIgnoreCase(text, QStringLiteral("{QTtext}")) == 0) {
        ShowMessage(QStringLiteral("This is not a Quicktime text file"));
        return;
    }
    // Descriptors side by side, and text after a descriptor, on lines of their own.
    const QString sep = GuessSeparator(text);
    const QStringList lines =
        ConverterText::lines(QString(text).replace(QStringLiteral("} "), QStringLiteral("}") + sep));
    const qint32 n = qint32(lines.size());
    std::optional<cTitle> current;
    qint32 stamps = 0;
    for (qint32 number = 1; number <= n; ++number) {
        const QString &line = lines[number - 1];
        if (line.startsWith(QLatin1Char('['))) {
            TimeCodeOld &tc = Tc();
            const QString stamp =
                stampTimecode(QString(line).remove(QLatin1Char('[')).remove(QLatin1Char(']')), tc.Fps());
            if (current) {
                const qint64 out = qint64(tc.TCtoFrames(tc.TextToTC(stamp))) - splitdistance;
                current->ende = tc.TCtoText(tc.FramesToTC(Numbers::clampToInt32(out)));
                if (!current->lines.isEmpty())
                    titlelist.titles.append(*current);
            }
            current = cTitle();
            current->eventnr = ++stamps;
            current->start = stamp;
        } else if (!line.startsWith(QLatin1Char('{')) && !line.isEmpty() && current) {
            current->lines << line;
        }
        ProgressStep(number, n);
        if (UserCancelled())
            break;
    }
    if (current && !current->lines.isEmpty())
        titlelist.titles.append(*current);
    CreateEDL(documentname.toUpper(), 0, qint32(titlelist.titles.size()) - 1);
}
