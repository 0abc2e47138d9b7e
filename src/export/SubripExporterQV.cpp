#include "export/TitleExporterQV.h"
#include "titles/OneTitle.h"

namespace ExportFormats {
extern const ExportFormat subrip; // listed in ExportRegistry.cpp
}

namespace {

// "Subrip": numbered entries of a timing line in milliseconds and the
// title's text lines with their face tags, separated by empty lines. Times
// are each frame's clock time (ClockTimeOf).
class SubripExporterQV : public TitleExporterQV {
public:
    SubripExporterQV() : TitleExporterQV(ExportFormats::subrip) {}

protected:
    QByteArray ExportEvent() override;
};

constexpr ExportOption defaultOptions[] = {
    {"textencoding", "DOS Latin1"},
    {"lineending", "Windows"},
};

} // namespace

constinit const ExportFormat ExportFormats::subrip = {
    .label = "Subrip",
    .make = makeExporter<SubripExporterQV>,
    .extension = ".srt",
    .options = defaultOptions,
};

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
