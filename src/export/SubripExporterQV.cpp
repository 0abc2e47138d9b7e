#include "export/SubripExporterQV.h"

#include "titles/OneTitle.h"

QByteArray SubripExporterQV::ExportEvent()
{
    const TimeCode rate = GetTimeCode();
    const auto time = [&rate](const QString &timecode) {
        return ClockTimeOf(timecode, rate, QStringLiteral(","), 1000, 3);
    };
    QStringList lines;
    qint32 number = 0;
    ForEachTitle([&](const OneTitle &title) {
        if (!IsTimed(title))
            return;
        lines << QString::number(++number)
              << time(title.GetInPoint()) + QStringLiteral(" --> ") + time(title.GetOutPoint())
              << SplitLines(title.GetTextWithStyle()) << QString();
    });
    return WriteLines(lines);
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
