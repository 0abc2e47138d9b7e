#include "export/AdobeEncoreTextExporterQV.h"

#include "titles/OneTitle.h"

QByteArray AdobeEncoreTextExporterQV::ExportEvent()
{
    QStringList lines;
    qint32 number = 0;
    ForEachTitle([&](const OneTitle &title) {
        if (!IsTimed(title))
            return;
        // A title without text uses its number yet writes no line.
        const QString head = QString::number(++number) + u' ' + TimeCodeOf(title.GetInPoint(), true).GetText()
                           + u' ' + TimeCodeOf(title.GetOutPoint(), true).GetText() + u' ';
        QStringList text = SplitLines(title.TextClean());
        if (text.isEmpty())
            return;
        text.first().prepend(head);
        lines << text;
    });
    return ConvertText(lines.join(QStringLiteral("\r\n")));
}

QString AdobeEncoreTextExporterQV::GetDefaultNameEvent() const
{
    return documentname + QStringLiteral(".txt");
}

std::optional<Dictionary> AdobeEncoreTextExporterQV::GetDefaultDictEvent() const
{
    Dictionary defaults;
    defaults.setValue(QStringLiteral("textencoding"), QStringLiteral("UTF-8"));
    defaults.setValue(QStringLiteral("applyoffset"), true);
    defaults.setValue(QStringLiteral("applyoffsetvalue"), QStringLiteral("00:00:00:00"));
    return defaults;
}

QString AdobeEncoreTextExporterQV::GetLabelEvent() const
{
    return QStringLiteral("Adobe Encore Text");
}
