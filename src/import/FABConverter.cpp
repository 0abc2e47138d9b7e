#include "import/FABConverter.h"

#include "import/ReaderContext.h"

FABConverter::FABConverter()
{
    label = QStringLiteral("FAB");
}

void FABConverter::DoConvert(const QString &text)
{
    ReaderContext run(*this);
    endline = GuessSeparator(text);
    const QStringList lines = ReaderContext::split(text, endline);
    const qint32 n = qint32(lines.size());
    qint32 count = 0;
    for (qint32 i = 1; i <= n; ++i) {
        const QStringList fields = ReaderContext::words(QString(lines[i - 1]).replace(QLatin1Char('\t'), QLatin1Char(' ')));
        if (fields.size() >= 4) {
            cTitle title;
            title.filename(fields[0]);
            // The running number replaces the one the name gave.
            title.eventnr = ++count;
            title.start = fields[1].trimmed();
            title.ende = fields[2].trimmed();
            titlelist.titles.append(title);
        }
        ProgressStep(i, n);
        if (UserCancelled())
            break;
    }
    run.Close();
}
