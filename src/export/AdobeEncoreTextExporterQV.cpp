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
    bool WritesTitlesOnlyEvent() const override { return true; }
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
    TextOutput file = TextFile(QStringLiteral("\r\n"));
    qint32 number = 0;
    const Clock clock = RunClock();
    ForEachTitle([&](const OneTitle &title) {
        if (!IsTimed(title))
            return;
        // A title without text uses its number yet writes no line.
        ++number;
        const QString text = title.TextClean();
        if (text.isEmpty())
            return;
        // The first line begins with the number and the times.
        const QList<QStringView> lines = QStringView(text).split(u'\r');
        file.line().number(number) << u' ' << TimeCodeOf(title.GetInPoint(), clock).GetText() << u' '
                                   << TimeCodeOf(title.GetOutPoint(), clock).GetText() << u' ' << lines.first();
        for (qsizetype i = 1; i < lines.size(); ++i)
            file.line(lines[i]);
    });
    return file.take();
}
