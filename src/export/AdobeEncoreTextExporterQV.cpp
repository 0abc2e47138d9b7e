#include "export/TitleExporterQV.h"
#include "titles/OneTitle.h"

namespace ExportFormats {
extern const ExportFormat adobeEncoreText; // listed in ExportRegistry.cpp
}

namespace {

// "Adobe Encore Text": per timed title a line of its number, in and out
// timecode (offset applied) and first text line, then its further text
// lines as they stand. Lines always end with CR LF.
class AdobeEncoreTextExporterQV : public TitleExporterQV {
public:
    AdobeEncoreTextExporterQV() : TitleExporterQV(ExportFormats::adobeEncoreText) {}

protected:
    QByteArray ExportEvent() override;
};

constexpr ExportOption defaultOptions[] = {
    {"textencoding", "UTF-8"},
    {"applyoffset", true},
    {"applyoffsetvalue", "00:00:00:00"},
};

} // namespace

constinit const ExportFormat ExportFormats::adobeEncoreText = {
    .label = "Adobe Encore Text",
    .make = makeExporter<AdobeEncoreTextExporterQV>,
    .extension = ".txt",
    .options = defaultOptions,
};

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
