#include "export/SonicProducerExporterQV.h"

#include "platform/Text.h"
#include "titles/OneTitle.h"

QByteArray SonicProducerExporterQV::ExportEvent()
{
    QStringList lines;
    qint32 number = 0;
    ForEachTitle([&](const OneTitle &title) {
        if (!IsTimed(title))
            return;
        // A title without text uses its number yet writes no line.
        const QString head = Text::format(++number, QStringLiteral("0000")) + u'\t'
                           + TimeCodeOf(title.GetInPoint(), true).GetText() + u'\t'
                           + TimeCodeOf(title.GetOutPoint(), true).GetText() + u'\t';
        const QStringList text = SplitLines(title.TextClean());
        for (qsizetype i = 0; i < text.size(); ++i)
            lines << (i == 0 ? head : QStringLiteral("\t\t\t")) + text[i];
    });
    return WriteLines(lines);
}

QString SonicProducerExporterQV::GetDefaultNameEvent() const
{
    return documentname + QStringLiteral(".sst");
}

std::optional<Dictionary> SonicProducerExporterQV::GetDefaultDictEvent() const
{
    Dictionary defaults;
    defaults.setValue(QStringLiteral("textencoding"), QStringLiteral("MacRoman"));
    defaults.setValue(QStringLiteral("lineending"), QStringLiteral("Macintosh"));
    defaults.setValue(QStringLiteral("applyoffset"), false);
    defaults.setValue(QStringLiteral("applyoffsetvalue"), QStringLiteral("00:00:00:00"));
    return defaults;
}

QString SonicProducerExporterQV::GetLabelEvent() const
{
    return QStringLiteral("Sonic Producer");
}
