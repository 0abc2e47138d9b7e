#include "export/StandIns.h"
#include "export/TitleExporterQV.h"
#include "platform/Text.h"
#include "style/Subtitle.h"
#include "titles/OneTitle.h"

namespace ExportFormats {
extern const ExportFormat substationAlpha; // listed in ExportRegistry.cpp
}

namespace {

// "Substation Alpha": a version 4 script with a fixed header and one fixed
// style, and a Dialogue line per timed title holding its times in
// hundredths (H:MM:SS.hh) and its text on one line, lines broken by "\N", italics (of its
// tags and its style) in "{\i1}...{\i0}". The document's style reaches the
// file only so.
class SubstationAlphaExporterQV : public TitleExporterQV {
public:
    SubstationAlphaExporterQV() : TitleExporterQV(ExportFormats::substationAlpha) {}

protected:
    bool WritesTitlesOnlyEvent() const override { return true; }
    QByteArray ExportEvent() override;
};

} // namespace

constinit const ExportFormat ExportFormats::substationAlpha = {
    .label = "Substation Alpha",
    .make = makeExporter<SubstationAlphaExporterQV>,
    .extension = ".ssa",
};

namespace {

const QString formatSite = QStringLiteral("http://www.eswat.demon.co.uk");
const QString formatMail = QStringLiteral("kotus@eswat.demon.co.uk");
const QString applicationSite = QStringLiteral("https://corantine.example/");

// Text's lines appended to line, joined by the script's line break.
void appendScriptLines(QString &line, QStringView text)
{
    qsizetype from = 0;
    for (qsizetype at; (at = text.indexOf(u'\r', from)) >= 0; from = at + 1) {
        line += text.sliced(from, at - from);
        line += QLatin1StringView("\\N");
    }
    line += text.sliced(from);
}

// A title's text as one script line, appended to line: its lines joined by
// the script's line break, its italic runs (its own tags and its style's
// italic) in italic codes; bold and underline tags are dropped, as the fixed
// style is bold.
void appendScriptText(QString &line, const OneTitle &title, StandIns &standIns, qint32 number)
{
    // A "{" opens a block of codes that players do not show.
    const auto shown = [&](const QString &text) {
        return standIns.replaced(text, QStringLiteral("{"), QStringLiteral("("), number);
    };
    const QString own = shown(title.GetText());
    if (!own.contains(u'<')) {
        // No tag of its own: only its style's, of which italic alone shows,
        // without a copy of the text per title.
        const bool italic = title.outputStyle().italic;
        if (italic)
            line += QLatin1StringView("{\\i1}");
        appendScriptLines(line, own);
        if (italic)
            line += QLatin1StringView("{\\i0}");
        return;
    }
    QString text = shown(title.GetTextWithStyle());
    // Tags switch faces on and off, in any letter case, as the codes do.
    text = Text::replaceAllIgnoreCase(text, QStringLiteral("<i>"), QStringLiteral("{\\i1}"));
    text = Text::replaceAllIgnoreCase(text, QStringLiteral("</i>"), QStringLiteral("{\\i0}"));
    appendScriptLines(line, OneTitle::TextClean(text));
}

} // namespace

QByteArray SubstationAlphaExporterQV::ExportEvent()
{
    const TimeCode rate = GetTimeCode();
    QString line; // a title's line, which keeps its room from title to title
    // H:MM:SS.hh, as version 4 readers read it: one hour digit up to
    // 9:59:59.99, two from 10 hours on.
    const auto time = [&rate, &line](const QString &timecode) {
        const qsizetype at = line.size();
        AppendClockTime(line, timecode, rate, u".", 100, 2);
        if (line[at] == u'0')
            line.remove(at, 1);
    };
    const QStringList header = {
        QStringLiteral("[Script Info]"),
        QStringLiteral("; This is a Sub Station Alpha v4 script."),
        QStringLiteral("; For Sub Station Alpha info and downloads,"),
        QStringLiteral("; go to ") + formatSite,
        QStringLiteral("; or email ") + formatMail,
        QStringLiteral("; This file was created with Quoravista Corantine"),
        QStringLiteral("; ") + applicationSite,
        QStringLiteral("; Version ") + application.shortVersion,
        QStringLiteral("Title: ") + documentname,
        QStringLiteral("Original Script: <unknown>"),
        QStringLiteral("ScriptType: v4.00"),
        QStringLiteral("Collisions: Normal"),
        QStringLiteral("PlayResY: 768"),
        QStringLiteral("PlayDepth: 0"),
        QStringLiteral("Timer: 100,0000"),
        QString(),
        QStringLiteral("[V4 Styles]"),
        QStringLiteral("Format: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, TertiaryColour, "
                       "BackColour, Bold, Italic, BorderStyle, Outline, Shadow, Alignment, MarginL, MarginR, "
                       "MarginV, AlphaLevel, Encoding"),
        QStringLiteral("Style: Default,Arial,20,65535,65535,65535,-2147483640,-1,0,1,3,0,2,30,30,30,0,0"),
        QString(),
        QStringLiteral("[Events]"),
        QStringLiteral("Format: Marked, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text"),
    };
    TextOutput file = TextFile(QStringLiteral("\r\n"));
    for (const QString &line : header)
        file.line(line);
    StandIns standIns;
    ForEachTitle([&](const OneTitle &title, qint32 index) {
        if (!IsTimed(title))
            return;
        line.resize(0);
        line += QLatin1StringView("Dialogue: Marked=0,");
        time(title.GetInPoint());
        line += u',';
        time(title.GetOutPoint());
        line += QLatin1StringView(",*Default,NTP,0000,0000,0000,!Effect,");
        appendScriptText(line, title, standIns, index + 1);
        file.line(line);
    });
    Warn(standIns.message());
    return file.take();
}
