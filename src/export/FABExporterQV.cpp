#include "export/FABExporterQV.h"

#include "platform/Text.h"
#include "style/Subtitle.h"

QByteArray FABExporterQV::ExportEvent()
{
    const Subtitle &document = requireStyle();
    const QString area = QStringLiteral(" 000 000 ") + Text::format(document.width, QStringLiteral("000")) + u' '
                         + Text::format(document.height, QStringLiteral("000"));
    QStringList lines;
    ForEachPicture([&](const Entry &entry) {
        lines << entry.name + u' ' + entry.in + u' ' + entry.out + area;
    });
    return JoinWindowsLines(lines);
}

std::optional<Dictionary> FABExporterQV::GetDefaultDictEvent() const
{
    return DefaultOptions(false);
}

QString FABExporterQV::GetDefaultNameEvent() const
{
    return documentname + QStringLiteral(".txt");
}

QString FABExporterQV::GetLabelEvent() const
{
    return QStringLiteral("FAB");
}
