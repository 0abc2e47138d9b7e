#include "export/StandIns.h"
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
    TitleTally textless = TitleTally::textlessLeftOut();
    StandIns standIns;
    ForEachTitle([&](const OneTitle &title, qint32 index) {
        if (!IsTimed(title))
            return;
        // A title without text uses its number yet writes no line.
        ++number;
        const QStringList text = SplitLines(title.TextClean());
        if (text.isEmpty()) {
            textless.add(index + 1);
            return;
        }
        const QString head = Text::format(number, QStringLiteral("0000")) + u'\t'
                           + TimeCodeOf(title.GetInPoint(), clock).GetText() + u'\t'
                           + TimeCodeOf(title.GetOutPoint(), clock).GetText() + u'\t';
        // A tab parts the line's fields: one in the text is a blank.
        for (qsizetype i = 0; i < text.size(); ++i)
            file.line(i == 0 ? head : QStringLiteral("\t\t\t"))
                << standIns.replaced(text[i], QStringLiteral("\t"), QStringLiteral(" "), index + 1);
    });
    Warn(textless.message());
    Warn(standIns.message());
    return file.take();
}
