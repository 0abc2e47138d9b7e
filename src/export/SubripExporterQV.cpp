#include "export/StandIns.h"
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

// Where the tag-like run that the "<" at `at` begins ends, at its ">": a
// run of anything but "<" and ">", however short, then ">", which readers
// (ffmpeg) take for a tag, blanks after the "<" or not; -1 for none.
qsizetype tagEnd(QStringView text, qsizetype at)
{
    qsizetype end = at + 1;
    while (end < text.size() && text[end] != u'<' && text[end] != u'>')
        ++end;
    return end < text.size() && text[end] == u'>' && end > at + 1 ? end : -1;
}

// The title's own face tags (<i>, <b>, <u> and their ends), which stay.
bool isFaceTag(QStringView tag)
{
    const QStringView name = tag.mid(tag.startsWith(u"</") ? 2 : 1).chopped(1);
    return name.size() == 1 && QStringView(u"ibuIBU").contains(name[0]);
}

// The text with a no-break space after the "<" of each tag but the title's
// own, which readers would drop as markup or read as their own; every
// reader shows "<" and a no-break space as text. The text is looked at
// once, a tag only where a "<" stands.
QString withoutForeignTags(const QString &text, StandIns &standIns, qint32 title)
{
    QString out;
    qsizetype copied = 0;
    for (qsizetype at = text.indexOf(u'<'); at >= 0; at = text.indexOf(u'<', at + 1)) {
        const qsizetype end = tagEnd(text, at);
        if (end < 0 || isFaceTag(QStringView(text).mid(at, end + 1 - at)))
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
    QList<QStringView> leftOut; // a title's lines of blanks, which no entry holds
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
        leftOut.resize(0);
        file.filledTextLines(text, &leftOut);
        for (const QStringView line : leftOut)
            standIns.note(index + 1, line.toString(), QString());
        file.line();
    });
    Warn(standIns.message());
    return file.take();
}
