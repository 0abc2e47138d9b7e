#include "export/SubripExporterQV.h"

#include "titles/OneTitle.h"

QByteArray SubripExporterQV::ExportEvent()
{
    const TimeCode rate = GetTimeCode();
    const auto time = [&rate](const QString &timecode) {
        return ClockTimeOf(timecode, rate, QStringLiteral(","), 1000, 3);
    };
    // Each entry ends with an empty line, the file without a line end after
    // the last one. Written as one text: a list of lines would cost more
    // than the text itself.
    const QString end = GetLineEnding();
    QString text;
    const auto line = [&](const QString &content) {
        text += content;
        text += end;
    };
    qint32 number = 0;
    ForEachTitle([&](const OneTitle &title) {
        if (!IsTimed(title))
            return;
        line(QString::number(++number));
        line(time(title.GetInPoint()) + QStringLiteral(" --> ") + time(title.GetOutPoint()));
        for (const QString &content : SplitLines(title.GetTextWithStyle()))
            line(content);
        line(QString());
    });
    text.chop(end.size());
    return ConvertText(text);
}

QString SubripExporterQV::GetDefaultNameEvent() const
{
    return documentname + QStringLiteral(".srt");
}

std::optional<Dictionary> SubripExporterQV::GetDefaultDictEvent() const
{
    Dictionary defaults;
    defaults.setValue(QStringLiteral("textencoding"), QStringLiteral("DOS Latin1"));
    defaults.setValue(QStringLiteral("lineending"), QStringLiteral("Windows"));
    return defaults;
}

QString SubripExporterQV::GetLabelEvent() const
{
    return QStringLiteral("Subrip");
}
