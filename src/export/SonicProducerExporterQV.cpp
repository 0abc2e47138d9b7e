#include "export/TitleExporterQV.h"
#include "platform/Text.h"
#include "titles/OneTitle.h"

namespace ExportFormats {
extern const ExportFormat sonicProducer; // listed in ExportRegistry.cpp
}

namespace {

// "Sonic Producer": per timed title a tab-separated line of its four-digit
// number, in and out timecode (offset applied) and first text line; each
// further text line follows behind three tabs.
class SonicProducerExporterQV : public TitleExporterQV {
public:
    SonicProducerExporterQV() : TitleExporterQV(ExportFormats::sonicProducer) {}

protected:
    bool WritesTitlesOnlyEvent() const override { return true; }
    QByteArray ExportEvent() override;
};

constexpr ExportOption defaultOptions[] = {
    {"textencoding", "MacRoman"},
    {"lineending", "Macintosh"},
    {"applyoffset", false},
    {"applyoffsetvalue", "00:00:00:00"},
};

} // namespace

constinit const ExportFormat ExportFormats::sonicProducer = {
    .label = "Sonic Producer",
    .make = makeExporter<SonicProducerExporterQV>,
    .extension = ".sst",
    .options = defaultOptions,
};

QByteArray SonicProducerExporterQV::ExportEvent()
{
    TextOutput file = TextFile(GetLineEnding());
    qint32 number = 0;
    const Clock clock = RunClock();
    ForEachTitle([&](const OneTitle &title) {
        if (!IsTimed(title))
            return;
        // A title without text uses its number yet writes no line.
        const QString head = Text::format(++number, QStringLiteral("0000")) + u'\t'
                           + TimeCodeOf(title.GetInPoint(), clock).GetText() + u'\t'
                           + TimeCodeOf(title.GetOutPoint(), clock).GetText() + u'\t';
        const QStringList text = SplitLines(title.TextClean());
        for (qsizetype i = 0; i < text.size(); ++i)
            file.line(i == 0 ? head : QStringLiteral("\t\t\t")) << text[i];
    });
    return file.take();
}
