#include "import/TitraConverter.h"

#include "import/ConverterText.h"
#include "platform/Text.h"
#include "timecode/TimeCodeOld.h"

TitraConverter::TitraConverter()
{
    label = QStringLiteral("Titra");
}

void TitraConverter::DoConvert(const QString &text)
{
    // The run's own calculator: the gauge is this format's, not left on the
    // session's shared one.
    TimeCodeOld tc = Tc();
    tc.Gauge(35);
    const QString sep = GuessSeparator(text);
    // The piece before the first "@" line is the header.
    const QStringList blocks = Text::fields(text, QStringLiteral("@") + sep).mid(1);
    const qint32 count = qint32(blocks.size());
    qint32 running = 0;
    for (qint32 i = 1; i <= count; ++i) {
        const QStringList lines = ConverterText::lines(blocks[i - 1]);
        cTitle title;
        const QString positions =
            Text::field(QString(lines[0]).remove(QLatin1Char('*')).trimmed(), QStringLiteral(" "), 1);
        const double in = Text::leadingNumber(Text::field(positions, QStringLiteral("-"), 1));
        const double out = Text::leadingNumber(Text::field(positions, QStringLiteral("-"), 2));
        title.start = tc.TCtoText(tc.FeetToTC(in));
        // The out position is the title's last frame.
        title.ende = tc.TCtoText(tc.FramesToTC(tc.FeetToFrames(out) + 1));
        for (qsizetype l = 1; l < lines.size(); ++l) {
            if (lines[l].startsWith(QStringLiteral("**")))
                title.lines << QStringLiteral("/ ") + lines[l];
            else if (!lines[l].isEmpty())
                title.lines << lines[l];
        }
        if (!title.lines.isEmpty()) {
            title.eventnr = ++running;
            titlelist.titles.append(title);
        }
        ProgressStep(i, count);
        if (UserCancelled())
            break;
    }
    CreateEDL(documentname.toUpper(), 0, qint32(titlelist.titles.size()) - 1);
}
