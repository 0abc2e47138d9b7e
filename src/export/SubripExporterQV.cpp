#include "export/StandIns.h"
#include "export/TitleExporterQV.h"
#include "titles/OneTitle.h"

#include <QRegularExpression>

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
    bool WritesTitlesOnlyEvent() const override { return true; }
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

namespace {

// The text with a blank after the "<" of each tag but the title's own
// (<i>, <b>, <u> and their ends), which readers would drop as markup.
QString withoutForeignTags(const QString &text, StandIns &standIns, qint32 title)
{
    static const QRegularExpression tag(QStringLiteral("<(?!/?[ibuIBU]>)(/?[A-Za-z][^<>]*)>"));
    if (!text.contains(u'<'))
        return text;
    return standIns.replacedMatches(text, tag, QStringLiteral("< \\1>"), QStringLiteral("<"), QStringLiteral("< "), title);
}

} // namespace

QByteArray SubripExporterQV::ExportEvent()
{
    const TimeCode rate = GetTimeCode();
    // Each entry ends with an empty line, the file without a line end after
    // the last one; so no empty line of a title's text is written.
    TextOutput file = TextFile(GetLineEnding());
    qint32 number = 0;
    QString timing; // keeps its room from title to title
    StandIns standIns;
    ForEachTitle([&](const OneTitle &title, qint32 index) {
        if (!IsTimed(title))
            return;
        file.line().number(++number);
        timing.resize(0);
        AppendClockTime(timing, title.GetInPoint(), rate, u",", 1000, 3);
        timing += QLatin1StringView(" --> ");
        AppendClockTime(timing, title.GetOutPoint(), rate, u",", 1000, 3);
        file.line(timing);
        const QString text = withoutForeignTags(title.GetTextWithStyle(), standIns, index + 1);
        file.filledTextLines(text);
        if (TextOutput::holdsBlankLine(text))
            standIns.note(index + 1, QStringLiteral(" "), QString());
        file.line();
    });
    Warn(standIns.message());
    return file.take();
}
