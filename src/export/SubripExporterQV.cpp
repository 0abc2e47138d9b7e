#include "export/StandIns.h"
#include "export/SubripTag.h"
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

// The text with a no-break space after the "<" of each tag players take
// (SubripTag) but the title's own faces (<i>, <b>, <u> and their ends, any
// letter case, as the title list reads them): every reader shows "<" and a
// no-break space as text, and takes it for no tag again. The text is copied
// only where it holds such a tag.
QString withoutForeignTags(QString text, StandIns &standIns, qint32 title)
{
    QString out;
    qsizetype copied = 0;
    // Most titles hold a "<" or two: each is found without a look at every character.
    for (qsizetype at = StandIns::indexOfAscii(text, '<'); at >= 0; at = StandIns::indexOfAscii(text, '<', at + 1)) {
        const SubripTag::Tag tag = SubripTag::tagAt(text, at);
        const bool ownFace = tag.kind == SubripTag::Kind::Face && tag.size == (tag.closing ? 4 : 3);
        if (tag.kind == SubripTag::Kind::None || ownFace)
            continue;
        out += QStringView(text).mid(copied, at + 1 - copied);
        out += u'\u00A0';
        copied = at + 1;
    }
    if (copied == 0)
        return text;
    standIns.note(title, QStringLiteral("<"), QStringLiteral("<\u00A0"));
    out += QStringView(text).mid(copied);
    return out;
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
        qsizetype leftOut = 0;
        file.filledTextLines(text, &leftOut);
        if (leftOut > 0) {
            for (const QStringView line : TextOutput::blankLines(text))
                standIns.note(index + 1, line.toString(), QString());
        }
        file.line();
    });
    Warn(standIns.message());
    return file.take();
}
