#include "export/CinetypTimecodeExporterQV.h"

#include "platform/Text.h"
#include "titles/OneTitle.h"

QString CinetypTimecodeExporterQV::convertTCexport(const QString &text)
{
    return text.trimmed().replace(u':', u'.');
}

QString CinetypTimecodeExporterQV::convertTC(const QString &text) const
{
    TimeCode timecode = GetTimeCode();
    timecode.SetTC(Text::leadingInt(text.trimmed().remove(u'.')));
    return timecode.GetText();
}

QByteArray CinetypTimecodeExporterQV::ExportEvent()
{
    const QString lineEnd = GetLineEnding();
    QStringList lines;
    qint32 number = 0;
    ForEachTitle([&](const OneTitle &title) {
        if (!IsTimed(title))
            return;
        // The title's lines become lines of the file; only the first is numbered.
        const QString text = title.TextClean().replace(u'\r', lineEnd);
        lines << convertTCexport(title.GetInPoint()) + QStringLiteral(" - ") + convertTCexport(title.GetOutPoint())
              << QString::number(++number) + u' ' + text << QString();
    });
    return WriteLines(lines);
}

QString CinetypTimecodeExporterQV::GetDefaultNameEvent() const
{
    return documentname + QStringLiteral(".txt");
}

std::optional<Dictionary> CinetypTimecodeExporterQV::GetDefaultDictEvent() const
{
    Dictionary defaults;
    defaults.setValue(QStringLiteral("lineending"), QStringLiteral("Windows"));
    defaults.setValue(QStringLiteral("textencoding"), QStringLiteral("Windows Latin1"));
    return defaults;
}

QString CinetypTimecodeExporterQV::GetLabelEvent() const
{
    return QStringLiteral("Cinetyp Timecode");
}
